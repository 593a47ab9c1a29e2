// The one dictation controller of the process. What exists of it so far is
// what dictation and the transcription of recordings share: the speech
// engine, loaded once off the interface thread and released before the
// process ends, and the mark that a recording is being transcribed.
//
// Lives on the interface thread: `modell` answers there, `schreibtAb` is set
// and read there.
#pragma once

#include "Rechenkern.hpp"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace LesewerftKern {

class Diktierer : public QObject {
  public:
    using Diktat = std::shared_ptr<Rechenkern::Diktat>;
    // Loads the engine for a model file or throws.
    using Oeffner = std::function<Diktat(const QString& modellpfad)>;
    // The path of the model file at the moment of loading.
    using Ortsgeber = std::function<QString()>;
    // The engine, or none and the failure.
    using Fertig = std::function<void(Diktat, std::exception_ptr)>;

    // Said wherever dictation or the model download would be offered: this
    // build carries no speech recognition.
    static const QString nichtVerfuegbar;
    // Whether this build can recognise speech at all.
    static constexpr bool erkennungEingebaut = false;

    Diktierer(Ortsgeber ort, Oeffner oeffner, QObject* eltern = nullptr);
    ~Diktierer() override;

    // The process's controller, created on first use with the place that
    // `richteEin` gave (before: the setting "diktatmodell" alone).
    static Diktierer& geteilt();
    static void richteEin(Ortsgeber ort);
    // At quit: releases the process's controller's model, if it was made.
    static void gibFrei();
    // The kernel's engine.
    static Oeffner kernOeffner();

    // The loaded engine; the first call loads it on a worker thread, later
    // calls get the same engine. Callers that ask while it loads wait for
    // that one load. `fertig` runs on this object's thread.
    void modell(Fertig fertig);
    // True while an interview is transcribed with the shared engine; the
    // study store sets and clears it.
    bool schreibtAb() const { return schreibtAb_; }
    void setzeSchreibtAb(bool wert);
    // Called after every change of `schreibtAb`.
    void beobachte(std::function<void()> beobachter) { beobachter_.push_back(std::move(beobachter)); }

    // Releases the loaded model (waits for a running recognition) and
    // forgets it; a load still running releases its engine when it ends.
    // Must run before the process ends.
    void freigeben();

    // The sentence of a failed load.
    static QString satz(std::exception_ptr fehler);

  private:
    struct Lage;
    Ortsgeber ort_;
    Oeffner oeffner_;
    std::shared_ptr<Lage> lage_;
    bool schreibtAb_ = false;
    std::vector<std::function<void()>> beobachter_;
};

}  // namespace LesewerftKern
