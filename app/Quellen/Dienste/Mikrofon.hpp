// The audio source of dictation: the default audio input, captured on a
// thread of its own and handed on as 16 kHz mono 32-bit float pieces; or,
// in the probe build, a prepared 16 kHz mono WAV file played into the same
// receiver in real time. Linux asks no permission for the microphone.
#pragma once

#include <QAudioDevice>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QThread;

class Mikrofon {
  public:
    // Called from the capture or playback thread, never the interface
    // thread; calls never overlap.
    using Empfaenger = std::function<void(std::vector<float>)>;

    // The default input, or the file `datei` instead.
    explicit Mikrofon(std::optional<QString> datei = std::nullopt);
    // A given input device (tests).
    explicit Mikrofon(QAudioDevice geraet);
    ~Mikrofon();
    Mikrofon(const Mikrofon&) = delete;
    Mikrofon& operator=(const Mikrofon&) = delete;

    // Starts capture or playback; returns once it runs. Throws Diktatfehler:
    // "Kein Mikrofon gefunden." without a usable input, the device's error
    // when it does not start, the file's error when it cannot be read.
    void starte(Empfaenger empfaenger);
    // Stops playback, or capture and the device; afterwards no new piece
    // reaches the receiver.
    void stoppe();

    // The samples of channel 0 of a WAV file (16-bit PCM or 32-bit float),
    // and its rate; throws Diktatfehler when it cannot be read.
    struct Wav {
        int rate = 0;
        std::vector<float> proben;
    };
    static Wav liesWav(const QString& pfad);

    // Pieces of playback: 1,600 samples (0.1 s at 16 kHz), the last shorter.
    static constexpr std::size_t stueck = 1600;

  private:
    class Aufnahme;
    std::optional<QString> datei_;
    std::optional<QAudioDevice> geraet_;
    std::unique_ptr<Aufnahme> aufnahme_;
    std::thread abspielen_;
    std::shared_ptr<std::atomic<bool>> halt_;
};

