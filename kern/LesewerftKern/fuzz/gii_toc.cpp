// libFuzzer target: any bytes as the portal's directory, which never fails;
// every entry has an identifier and an address of the portal ending in
// "/xml.zip". The first line of the input is then searched in it.
#include "LesewerftKern/Gesetz/Gesetzverzeichnis.hpp"
#include "kernbefund.hpp"

#include <cstddef>
#include <cstdint>

using namespace LesewerftKern;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const std::vector<Gesetzeintrag> v = gesetzverzeichnis(bytes);
    for (const Gesetzeintrag& e : v) {
        if (e.kennung.isEmpty() || e.kennung.contains(u'/')) kernfuzz::befund(QStringLiteral("Kennung ") + e.kennung);
        const QString a = e.adresse.toString();
        if (!e.adresse.isValid() || !a.startsWith(gesetzportal().toString()) || !a.endsWith(QStringLiteral("/xml.zip")))
            kernfuzz::befund(QStringLiteral("Adresse ") + a);
    }
    const QString frage = QString::fromUtf8(bytes.left(bytes.indexOf('\n') < 0 ? 40 : bytes.indexOf('\n')));
    const std::vector<Gesetzeintrag> funde = suche(frage, v);
    if (funde.size() > v.size()) kernfuzz::befund(QStringLiteral("mehr Funde als Einträge"));
    return 0;
}
