// The XML event reader of the file importers: element starts with their
// attributes, element ends and character data, in document order, in one pass
// without a tree. Names are matched by their local part (after the first
// colon), as written, without resolving namespaces: Word and OpenDocument
// parts are read by local names, and a prefix that no declaration binds is
// no error.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <functional>
#include <optional>
#include <stop_token>

namespace LesewerftKern {

class Sax {
  public:
    // Called at each element start with the local name and the element's
    // attributes (names as written, prefixes included).
    std::function<void(QStringView name, const QXmlStreamAttributes& attribute)> anfang;
    // Called at each element end with the local name.
    std::function<void(QStringView name)> ende;
    // Called for each piece of character data, CDATA sections included, with
    // entity and character references already replaced. One text node may
    // arrive in several pieces; white space between elements arrives too.
    std::function<void(QStringView text)> zeichen;

    // Reads the document. Throws `Lesefehler` for malformed XML and
    // `Abgebrochen` when `halt` asks to stop: that is looked at at every
    // element start, before `anfang` is called for it. No external entity is
    // ever fetched.
    void lies(const QByteArray& xml, std::stop_token halt = {});

    // Whether reading stopped because `halt` asked; never reset.
    bool abgebrochen() const { return abgebrochen_; }

  private:
    bool abgebrochen_ = false;
};

// The part of a qualified name after its first colon, or the whole name.
QStringView lokalerName(QStringView name);

// The value of the first attribute whose local name equals `name` exactly.
std::optional<QString> attribut(const QXmlStreamAttributes& attribute, QStringView name);

// Whether a Word on/off property (bold, italic, …) is on: its "val" missing
// counts as on; "0", "false", "off" and "none" are off, anything else on.
bool schalter(const QXmlStreamAttributes& attribute);

}  // namespace LesewerftKern
