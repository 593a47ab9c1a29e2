// Small id types for the library's calls that take ids of several kinds
// under one name: a sheet id where a source id belongs, or a list of one
// where the other is expected, does not compile. Reading an id as text is
// always allowed; making one from text is said out loud.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace LesewerftKern {

template <class Art>
class Kennung {
  public:
    Kennung() = default;
    explicit Kennung(QString wert) : wert_(std::move(wert)) {}
    explicit Kennung(const char* wert) : wert_(QString::fromUtf8(wert)) {}

    const QString& wert() const { return wert_; }
    operator const QString&() const { return wert_; }

    bool operator==(const Kennung&) const = default;

  private:
    QString wert_;
};

// A list of ids of one kind; made from text only on purpose, so that a braced
// list cannot pick the overload of another kind.
template <class Art>
class Kennungen : public QList<Kennung<Art>> {
  public:
    Kennungen() = default;
    explicit Kennungen(std::initializer_list<const char*> ids) {
        for (const char* id : ids) this->push_back(Kennung<Art>(id));
    }
    explicit Kennungen(const QStringList& ids) {
        for (const QString& id : ids) this->push_back(Kennung<Art>(id));
    }
    QStringList texte() const {
        QStringList t;
        for (const Kennung<Art>& id : *this) t << id.wert();
        return t;
    }
};

// An optional id of a kind, from optional text.
template <class K>
std::optional<K> alsKennung(const std::optional<QString>& text) {
    return text ? std::optional<K>(K(*text)) : std::nullopt;
}

using ProjektId = Kennung<struct ProjektArt>;
using QuellenId = Kennung<struct QuellenArt>;
using BlattId = Kennung<struct BlattArt>;
using NormId = Kennung<struct NormArt>;
using QuellenIds = Kennungen<QuellenArt>;
using BlattIds = Kennungen<BlattArt>;

}  // namespace LesewerftKern
