// Builds the MeSH tables: baue_mesh ENGLISH.xml GERMAN.xml TARGET-FOLDER
#include "mesh/bauen.hpp"

#include <chrono>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Aufruf: baue_mesh ENGLISCH.xml DEUTSCH.xml ZIELORDNER\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const auto zahlen = rechenkern::mesh::baue_mesh(argv[1], argv[2], argv[3]);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "Deskriptoren: " << zahlen[0] << "\nZeilen in begriffe.tsv: " << zahlen[1]
                  << "\nmit deutschem Namen: " << zahlen[2] << "\ndeutsche Einträge ohne englischen Satz: " << zahlen[3]
                  << "\nDauer: " << ms.count() << " ms\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
