#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <chrono>
#include <dlfcn.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <cstdlib>
#include <unistd.h>

namespace LesewerftKern {

namespace {

bool abbruchGefragt(void* abbruch, int) {
    const auto* a = static_cast<const std::atomic<bool>*>(abbruch);
    return a && a->load();
}

QString ausTesseract(const char* t) {
    QString s = QString::fromUtf8(t ? t : "");
    delete[] t;
    return s.trimmed();
}

enum class Lauf { fertig, fehler, abgelaufen };

Lauf einLauf(tesseract::TessBaseAPI& api, const QImage& grau, double frist, int dpi, const std::atomic<bool>* abbruch,
             std::vector<ErkannteZeile>& zeilen) {
    api.SetImage(grau.constBits(), grau.width(), grau.height(), 1, static_cast<int>(grau.bytesPerLine()));
    api.SetSourceResolution(dpi);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &abbruchGefragt;
    monitor.cancel_this = const_cast<std::atomic<bool>*>(abbruch);
    monitor.set_deadline_msecs(static_cast<int32_t>(std::max(frist, 0.001) * 1000));
    const int rc = api.Recognize(&monitor);
    if (monitor.deadline_exceeded() || (abbruch && abbruch->load())) return Lauf::abgelaufen;
    if (rc != 0) return Lauf::fehler;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    zeilen.clear();
    if (!it) return Lauf::fertig;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            int l, o, r, u;
            if (it->BoundingBox(tesseract::RIL_TEXTLINE, &l, &o, &r, &u))
                zeilen.push_back({ausTesseract(it->GetUTF8Text(tesseract::RIL_TEXTLINE)), QRectF(QPointF(l, o), QPointF(r, u)), {}});
        }
        int l, o, r, u;
        if (zeilen.empty() || !it->BoundingBox(tesseract::RIL_WORD, &l, &o, &r, &u)) continue;
        const QString wort = ausTesseract(it->GetUTF8Text(tesseract::RIL_WORD));
        if (!wort.isEmpty()) zeilen.back().woerter.push_back({wort, QRectF(QPointF(l, o), QPointF(r, u))});
    } while (it->Next(tesseract::RIL_WORD));
    std::erase_if(zeilen, [](const ErkannteZeile& z) { return z.woerter.empty(); });
    return Lauf::fertig;
}

}  // namespace

// Tesseract's OpenMP threads spin while they wait; on a busy machine (and
// beside the application's own threads) one thread per recognition is much
// faster than a team, and a process forked later does not hang in a team
// that no longer exists. The setting is the calling thread's own.
void einFadenFuerOpenMp() {
    using Setzer = void (*)(int);
    static const Setzer setze = reinterpret_cast<Setzer>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (setze) setze(1);
}

// Loading the language data takes longer than recognising a page: each
// thread makes its recogniser once and keeps it; it never leaves the thread.
static tesseract::TessBaseAPI* erkennerDiesesFadens() {
    thread_local std::unique_ptr<tesseract::TessBaseAPI> api;
    if (!api) {
        auto neu = std::make_unique<tesseract::TessBaseAPI>();
        if (neu->Init(nullptr, "deu+eng", tesseract::OEM_LSTM_ONLY) != 0) return nullptr;
        // Tesseract prints notes about the picture to stderr otherwise.
        neu->SetVariable("debug_file", "/dev/null");
        api = std::move(neu);
    }
    return api.get();
}

std::optional<std::vector<ErkannteZeile>> texterkennung(const QImage& bild, double frist, int dpi,
                                                        const std::atomic<bool>* abbruch) {
    if (bild.isNull()) return std::nullopt;
    einFadenFuerOpenMp();
    tesseract::TessBaseAPI* api = erkennerDiesesFadens();
    if (!api)
        throw Lesefehler(QStringLiteral(
            "Für die Texterkennung fehlen die Sprachdaten (Pakete tesseract-ocr-deu, tesseract-ocr-eng)."));
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    std::vector<ErkannteZeile> zeilen;
    std::optional<std::vector<ErkannteZeile>> ergebnis;
    for (int versuch = 0; versuch < 2; ++versuch) {
        const Lauf lauf = einLauf(*api, grau, frist, dpi, abbruch, zeilen);
        if (lauf == Lauf::fertig) ergebnis = std::move(zeilen);
        if (lauf != Lauf::fehler) break;
    }
    api->Clear();
    return ergebnis;
}

void begrenzeOpenMp(char** argv) {
    if (std::getenv("OMP_THREAD_LIMIT") || !argv || !argv[0]) return;
    ::setenv("OMP_THREAD_LIMIT", "1", 1);
    ::execv("/proc/self/exe", argv);
    // Not started again: recognition is slower, nothing else changes.
}

Fristausgang mitFrist(std::function<bool()> arbeit, double sekunden) {
    struct Stand {
        std::mutex m;
        std::condition_variable fertig;
        std::optional<bool> ergebnis;
    };
    auto stand = std::make_shared<Stand>();
    std::thread([stand, arbeit = std::move(arbeit)] {
        bool ok = false;
        try {
            ok = arbeit();
        } catch (...) {
            ok = false;
        }
        std::lock_guard<std::mutex> l(stand->m);
        stand->ergebnis = ok;
        stand->fertig.notify_all();
    }).detach();
    std::unique_lock<std::mutex> l(stand->m);
    const bool da = stand->fertig.wait_for(l, std::chrono::duration<double>(std::max(sekunden, 0.0)),
                                          [&] { return stand->ergebnis.has_value(); });
    if (!da) return Fristausgang::abgelaufen;
    return *stand->ergebnis ? Fristausgang::erfolg : Fristausgang::fehler;
}

}  // namespace LesewerftKern
