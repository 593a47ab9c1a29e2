// Writes seed inputs for the fuzz targets whose inputs are not files of the
// shared test material: sheets in the Markdown dialect, entries of reference
// lists, and text states made by the kernel itself on devices 5 and 7.
//   fuzz_saat ORDNER   (writes ORDNER/blatt, ORDNER/verweis, ORDNER/textstand)
#include "kern_typen.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void schreibe(const std::filesystem::path& ordner, int nummer, const std::string& inhalt) {
    std::filesystem::create_directories(ordner);
    std::ofstream(ordner / ("saat" + std::to_string(nummer)), std::ios::binary) << inhalt;
}

const std::string U = "0f8fad5b-d9cb-469f-a165-70867728950e";

const std::vector<std::string> BLAETTER = {
    "# Einleitung {#kap:einleitung}\n\nPflege ist **Beziehungsarbeit** und *Handwerk* [vgl. @a; @b, S. 12].\n",
    "## Methode\n- Punkt eins\n  - eingerückt\n1. erster\n2. zweiter\n> Zitat mit @" + U + " [S. 3]\n",
    "Text^[Fußnote mit [Klammer] und [@quelle]] weiter <!-- Kommentar\nüber zwei Zeilen --> Ende \\*kein\\*.\n",
    "Wie gezeigt \xEF\xBF\xBC. ***beides*** und `*code*` [@a](link) [@a]{}(x) @{" + U + "}-basiert\n",
};

const std::vector<std::string> VERWEISE = {
    "12. Müller, A., & Schmidt, B. (2020). Pflege-\nwissenschaft im Wandel. Pflege, 33(2), 45–53. "
    "https://doi.org/10.1024/1012-5302/a000712",
    "[3] Smith J, Jones K. Nursing care in the ICU. J Adv Nurs. 2019;75(4):812-20. doi:10.1111/jan.13901",
    "Deutsches Netzwerk für Qualitätsentwicklung in der Pflege (DNQP) (Hrsg.) (2019): Expertenstandard "
    "Dekubitusprophylaxe in der Pflege. 2. Aktualisierung. Osnabrück: Hochschule Osnabrück.",
    "AWMF 2022 (Arbeitsgemeinschaft der Wissenschaftlichen Medizinischen Fachgesellschaften (Hrsg.): "
    "S3-Leitlinie Demenzen. Version 4.0. URL: https://register.awmf.org/de/leitlinien/detail/038-013 "
    "[Zugriff am 12.03.2023])",
    "Meier, K. (2020a): Gesetz zur Stärkung des Pflegepersonals. BGBl. I S. 2394. ISBN 978-3-16-148410-0",
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path wurzel = argv[1];
    int n = 0;
    for (const auto& b : BLAETTER) schreibe(wurzel / "blatt", ++n, b);
    for (const auto& v : VERWEISE) schreibe(wurzel / "verweis", ++n, v);

    const auto als_text = [](const std::vector<std::uint8_t>& s) { return std::string(s.begin(), s.end()); };
    const auto a = rechenkern::textstand_nachziehen({}, "Pflege ist Arbeit [@a].", 5, "p1");
    const auto b = rechenkern::textstand_nachziehen(a, "Pflege ist gute Arbeit [@a; @b].", 7, "p2");
    const auto c = rechenkern::textstand_nachziehen(a, "Pflege ist Arbeit.\n\nNeu 😀", 5, "p1");
    const auto d = rechenkern::textstand_vereinen({b, c});
    for (const auto& s : {a, b, c, d}) schreibe(wurzel / "textstand", ++n, als_text(s));
    return 0;
}
