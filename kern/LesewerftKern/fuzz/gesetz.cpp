// libFuzzer target: any bytes as a law's ZIP file and as its XML document.
// The only refusal is the reading error; what is read keeps its promises:
// labels begin with "§" or "Art", paragraphs are non-empty and trimmed.
#include "LesewerftKern/Gesetz/Gesetzestext.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "kernbefund.hpp"

#include <cstddef>
#include <cstdint>

using namespace LesewerftKern;

namespace {

void gesetzPruefe(const Gesetzestext& g) {
    for (const Normtext& n : g.normen) {
        if (!n.bezeichnung.startsWith(u'§') && !n.bezeichnung.startsWith(QStringLiteral("Art")))
            kernfuzz::befund(QStringLiteral("Bezeichnung ") + n.bezeichnung);
        if (n.absaetze.isEmpty()) kernfuzz::befund(QStringLiteral("Norm ohne Absatz"));
        for (const QString& a : n.absaetze)
            if (a.isEmpty() || a.trimmed() != a) kernfuzz::befund(QStringLiteral("Absatz nicht getrimmt: ") + a);
    }
}

template <class F>
void gesetzLies(F&& lesen) {
    try {
        gesetzPruefe(lesen());
    } catch (const Lesefehler& f) {
        if (f.satz.isEmpty()) kernfuzz::befund(QStringLiteral("Lesefehler ohne Satz"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    gesetzLies([&] { return gesetzestext(bytes); });
    gesetzLies([&] { return gesetzestextAusXml(bytes); });
    return 0;
}
