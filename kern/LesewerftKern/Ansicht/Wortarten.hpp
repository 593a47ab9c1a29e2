// Word classes and the language of a text, without a language model: ICU
// finds words and sentences, the German and English Hunspell dictionaries
// (their word stems and the affix classes of each stem) and word lists
// give the class of a word, and rules for German capitalisation, word
// endings and the neighbouring words decide where those leave it open.
// Rule-based: good enough to mark nouns, verbs and the like for a style
// check, not a grammatical analysis.
#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace LesewerftKern {

enum class Wortart { substantiv, verb, adjektiv, adverb, bindewort, andere };
enum class Textsprache { unbekannt, deutsch, englisch };

// One word of a text: its UTF-16 range and its class.
struct Wortstelle {
    qsizetype stelle = 0;
    qsizetype laenge = 0;
    Wortart art = Wortart::andere;
};

// A sentence's UTF-16 range.
struct Satzstelle {
    qsizetype stelle = 0;
    qsizetype laenge = 0;
};

class Wortarten {
  public:
    // The dictionaries of the given folder ("de_DE" and "en_US", .aff and
    // .dic); without them the rules work alone.
    explicit Wortarten(const QString& woerterbuecher = QStringLiteral("/usr/share/hunspell"));
    ~Wortarten();
    Wortarten(const Wortarten&) = delete;
    Wortarten& operator=(const Wortarten&) = delete;

    // One layer for the whole program, loaded on first use.
    static Wortarten& geteilt();

    bool hatWoerterbuecher() const;

    // The dominant language by the common words of each; unknown when
    // neither has any.
    Textsprache sprache(const QString& text) const;
    // Every word (letters or digits; no punctuation, space or symbols) with
    // its class, in text order.
    std::vector<Wortstelle> woerter(const QString& text, Textsprache sprache) const;
    // The sentences of one stretch of text (a paragraph), as ICU finds them.
    static std::vector<Satzstelle> saetze(const QString& text, qsizetype von, qsizetype bis);

  private:
    struct Innen;
    std::unique_ptr<Innen> innen_;
    mutable std::mutex sperre_;  // Hunspell is not safe for use from two threads
};

}  // namespace LesewerftKern
