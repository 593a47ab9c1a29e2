// Who wrote which part of a sheet, and what others wrote since the user's
// last visit, read from the sheet's stored text state.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"

namespace LesewerftKern {

std::vector<Rechenkern::Urheberlauf> Bibliothek::urheber(const QString& blatt, const QString& markdown) {
    return lies([&](Verbindung& v) {
        QByteArray stand;
        {
            auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
            a.mit(blatt);
            if (a.schritt() && !a.istNull(0)) stand = a.bytes(0);
        }
        return Rechenkern::textstandUrheber(alsBytes(stand), markdown.toStdString(), geraet(v),
                                            ichKennung(v).toStdString());
    });
}

std::vector<Rechenkern::Urheberlauf> Bibliothek::neues(const QString& blatt, const QString& markdown) {
    return lies([&](Verbindung& v) -> std::vector<Rechenkern::Urheberlauf> {
        QByteArray stand, gesehen;
        {
            auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
            a.mit(blatt);
            if (!a.schritt() || a.istNull(0)) return {};
            stand = a.bytes(0);
        }
        {
            auto a = v.anweisung("SELECT schnappschuss FROM textblatt_gesehen WHERE textblatt_id = ?");
            a.mit(blatt);
            if (a.schritt() && !a.istNull(0)) gesehen = a.bytes(0);
        }
        return Rechenkern::textstandNeu(alsBytes(stand), markdown.toStdString(), geraet(v),
                                        ichKennung(v).toStdString(), alsBytes(gesehen));
    });
}

void Bibliothek::merkeGesehen(const QString& blatt) {
    schreibe([&](Verbindung& v) {
        QByteArray stand;
        {
            auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
            a.mit(blatt);
            if (!a.schritt() || a.istNull(0)) return;
            stand = a.bytes(0);
        }
        const QByteArray schnappschuss = ausBytes(Rechenkern::textstandSchnappschuss(alsBytes(stand)));
        {
            auto a = v.anweisung("SELECT schnappschuss FROM textblatt_gesehen WHERE textblatt_id = ?");
            a.mit(blatt);
            if (a.schritt() && a.bytes(0) == schnappschuss) return;
        }
        v.fuehreAus("INSERT INTO textblatt_gesehen (textblatt_id, schnappschuss) VALUES (?, ?)\n"
                    "ON CONFLICT (textblatt_id) DO UPDATE SET schnappschuss = excluded.schnappschuss",
                    blatt, schnappschuss);
    });
}

}  // namespace LesewerftKern
