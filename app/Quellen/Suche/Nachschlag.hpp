// The builder's one MeSH look-up, shared by the entry fields of its blocks
// and of the excluded terms: which block and text are looked up, the answer
// on the card, the marked row and the notice at the card's foot. Typing
// restarts a 0.15-second wait; the look-up runs on a worker and its answer
// is taken only while block and text are still the same.
#pragma once

#include "LesewerftKern/Suchen/Nachschlagen.hpp"
#include "LesewerftKern/Suchen/Nachschlagstand.hpp"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Suchtisch;

class Nachschlag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* tisch READ tischObjekt WRITE setzeTisch NOTIFY quelleGeaendert)
    Q_PROPERTY(QString suche MEMBER suche_ NOTIFY quelleGeaendert)
    Q_PROPERTY(qint64 block READ block NOTIFY standGeaendert)
    Q_PROPERTY(QString text READ text NOTIFY standGeaendert)
    Q_PROPERTY(bool offen READ offen NOTIFY standGeaendert)
    Q_PROPERTY(bool hatErgebnis READ hatErgebnis NOTIFY standGeaendert)
    Q_PROPERTY(QVariantMap ergebnis READ ergebnisFuerAnsicht NOTIFY standGeaendert)
    Q_PROPERTY(int markiert READ markiertWert WRITE setzeMarkiert NOTIFY markiertGeaendert)
    Q_PROPERTY(QString satz READ satzText NOTIFY satzGeaendert)
    // The index of the excluded-terms list as a block.
    Q_PROPERTY(qint64 ohneBlock READ ohneBlock CONSTANT)

  public:
    explicit Nachschlag(QObject* eltern = nullptr);
    ~Nachschlag() override;

    QObject* tischObjekt() const;
    void setzeTisch(QObject* t);

    const LesewerftKern::Nachschlagstand<LesewerftKern::Nachschlagergebnis>& stand() const { return stand_; }
    qint64 block() const { return stand_.block; }
    QString text() const { return stand_.text; }
    bool offen() const { return stand_.offen; }
    bool hatErgebnis() const { return stand_.ergebnis.has_value(); }
    QVariantMap ergebnisFuerAnsicht() const;
    std::optional<std::int64_t> markiert() const { return markiert_; }
    int markiertWert() const { return markiert_ ? int(*markiert_) : -1; }
    void setzeMarkiert(int zeile);
    std::optional<QString> satz() const { return satz_; }
    QString satzText() const { return satz_.value_or(QString()); }
    static qint64 ohneBlock();

    Q_INVOKABLE void tippe(const QString& text, qint64 imBlock);
    void zeige(LesewerftKern::Nachschlagergebnis antwort, const QString& fuer, std::int64_t imBlock);
    Q_INVOKABLE void schliesse();
    Q_INVOKABLE void leere();
    // Arrow keys: false when there is no answer (the key goes on to the field).
    Q_INVOKABLE bool bewege(int schritt);
    Q_INVOKABLE void nimmMarkierte();
    // Takes row `zeile` of the card (a hit, or the free-word row).
    Q_INVOKABLE void nimmZeile(int zeile);
    // Probe build: the start option "nachschlagen", handed out once per
    // process (to the entry field of block 0 when it first shows); empty
    // afterwards and outside the probe build.
    Q_INVOKABLE static QString nimmStarttext();
    void nimm(const Rechenkern::Suchbegriff& begriff);

    // Test seams: the wait before a look-up, and the look-up itself (by
    // default the core's on the shared pool, over the application's tables).
    void setzePause(int ms) { pause_.setInterval(ms); }
    using Nachschlagen = std::function<QFuture<LesewerftKern::Nachschlagergebnis>(const QString&)>;
    void setzeNachschlagen(Nachschlagen s) { nachschlagen_ = std::move(s); }
    int nachschlaege() const { return nachschlaege_; }

  signals:
    void quelleGeaendert();
    void standGeaendert();
    void markiertGeaendert();
    void satzGeaendert();

  private:
    void schlageNach();
    std::optional<Rechenkern::Suchbegriff> begriffInZeile(std::int64_t zeile) const;
    void setzeSatz(std::optional<QString> s);

    QPointer<Suchtisch> tisch_;
    QString suche_;
    LesewerftKern::Nachschlagstand<LesewerftKern::Nachschlagergebnis> stand_;
    std::optional<std::int64_t> markiert_;
    std::optional<QString> satz_;
    QTimer pause_;
    Nachschlagen nachschlagen_;
    QPointer<QFutureWatcher<LesewerftKern::Nachschlagergebnis>> laufend_;
    int nachschlaege_ = 0;
};
