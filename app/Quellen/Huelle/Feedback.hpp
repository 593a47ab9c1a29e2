// Feedback to the maker: the draft the sheet edits, the post it yields with
// the context of the moment, the sending to the maker's service with its
// waiting queue in the settings ("feedbackWartend"), and the process-wide
// holder `Feedback` through which the row and the help menu open the sheet.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QQmlEngine;
class QJSEngine;

// What goes along with a post: version, system, language, the place in the
// window, the last steps and, when the user agrees, the last error.
struct Feedbackkontext {
    QString version;
    QString build;
    QString macos;  // the running system ("Linux 6.1"), under the post's key "macos"
    QString mac;    // machine, processor family, memory
    QString sprache;
    QString ort;
    QStringList spur;
    std::optional<QString> fehlermeldung;

    bool operator==(const Feedbackkontext&) const = default;

    static Feedbackkontext jetzt(const QString& ort, const QStringList& spur, const std::optional<QString>& fehler);
    // The system's name with major.minor, and .patch only when above 0.
    static QString systemname(const QString& name, int major, int minor, int patch);
    QStringList zeilen() const;
    QJsonObject alsJson() const;
    static std::optional<Feedbackkontext> ausJson(const QJsonObject& o);
};

struct Feedbackpost {
    QString kennung;
    QString art;
    QString text;
    std::optional<QString> mail;
    Feedbackkontext kontext;

    bool operator==(const Feedbackpost&) const = default;

    // One compact JSON object in UTF-8; "mail" and "fehlermeldung" are left
    // out when absent, never written as null.
    QByteArray json() const;
    static std::optional<Feedbackpost> ausJson(const QByteArray& daten);
};

// The outcome of one delivery: arrived, waiting in the queue, or refused
// with the sentence to show.
struct Feedbackergebnis {
    enum class Fall { angekommen, wartet, abgelehnt };
    Fall fall = Fall::wartet;
    QString satz;
    bool operator==(const Feedbackergebnis&) const = default;
};

namespace Feedbackversand {
inline const QString wartendSchluessel = QStringLiteral("feedbackWartend");
// The maker's endpoint; tests point it at a local server.
QUrl adresse();
void setzeAdresse(const QUrl& adresse);
// Delivers a new post: one attempt, a post that could not be delivered goes
// to the end of the queue, an arrived one starts a queue pass. The probe
// build writes "feedback.json" beside the library instead.
void sende(const Feedbackpost& post, std::function<void(Feedbackergebnis)> fertig);
// One pass over the queue, oldest first: arrived and refused posts leave it,
// waiting ones stay in their place; posts queued meanwhile are kept. Passes
// run one at a time; `fertig` runs when this pass (or the one it joined)
// has ended.
void sendeWartende(std::function<void()> fertig = {});
// The queued posts as stored.
QList<QByteArray> wartende();
// Judges one answer: the network error (none, or what failed), whether it
// was an HTTP answer, its status and body.
Feedbackergebnis urteil(bool transportFehler, int status, const QByteArray& koerper);
}  // namespace Feedbackversand

class Feedbackentwurf : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Ein Entwurf entsteht mit Feedback.oeffne().")
    Q_PROPERTY(QString art READ art WRITE setzeArt NOTIFY artChanged)
    Q_PROPERTY(QString text READ text WRITE setzeText NOTIFY textChanged)
    Q_PROPERTY(QString mail READ mail WRITE setzeMail NOTIFY mailChanged)
    Q_PROPERTY(bool mitFehler READ mitFehler WRITE setzeMitFehler NOTIFY mitFehlerChanged)
    Q_PROPERTY(QString stand READ stand NOTIFY standChanged)
    Q_PROPERTY(QString ablehnung READ ablehnung NOTIFY standChanged)
    Q_PROPERTY(QString kennung READ kennung CONSTANT)
    Q_PROPERTY(QString ort READ ort CONSTANT)
    Q_PROPERTY(QStringList spur READ spur CONSTANT)
    Q_PROPERTY(QString fehlermeldung READ fehlermeldungText CONSTANT)
    Q_PROPERTY(bool hatFehlermeldung READ hatFehlermeldung CONSTANT)
    Q_PROPERTY(bool leer READ leer NOTIFY textChanged)
    Q_PROPERTY(bool mailFalsch READ mailFalsch NOTIFY mailChanged)
    Q_PROPERTY(bool mitMail READ mitMail NOTIFY mailChanged)

  public:
    explicit Feedbackentwurf(const QString& ort, QObject* eltern = nullptr);

    QString art() const { return art_; }
    void setzeArt(const QString& art);
    QString text() const { return text_; }
    void setzeText(const QString& text);
    QString mail() const { return mail_; }
    void setzeMail(const QString& mail);
    bool mitFehler() const { return mitFehler_; }
    void setzeMitFehler(bool an);
    // "offen", "sendet", "angekommen", "wartet" or "abgelehnt".
    QString stand() const { return stand_; }
    QString ablehnung() const { return ablehnung_; }
    QString kennung() const { return kennung_; }
    QString ort() const { return ort_; }
    QStringList spur() const { return spur_; }
    const std::optional<QString>& fehlermeldung() const { return fehlermeldung_; }
    QString fehlermeldungText() const { return fehlermeldung_.value_or(QString()); }
    bool hatFehlermeldung() const { return fehlermeldung_.has_value(); }

    bool leer() const;
    bool mailFalsch() const;
    bool mitMail() const;
    static bool mailFalsch(const QString& mail);
    Feedbackpost post() const;
    // The lines of what goes along, made now: the context lines, then
    // "Letzte Schritte:" and the steps when there are any.
    Q_INVOKABLE QStringList mitgehendes() const;
    // Sends the post unless the draft is blank, the mail implausible or a
    // send under way; the state follows the outcome.
    Q_INVOKABLE void sende();

  signals:
    void artChanged();
    void textChanged();
    void mailChanged();
    void mitFehlerChanged();
    void standChanged();

  private:
    void setzeStand(const QString& stand, const QString& satz = {});
    QString art_ = QStringLiteral("wunsch");
    QString text_;
    QString mail_;
    bool mitFehler_ = true;
    QString stand_ = QStringLiteral("offen");
    QString ablehnung_;
    const QString kennung_;
    const QString ort_;
    const QStringList spur_;
    const std::optional<QString> fehlermeldung_;
};

// The process-wide holder of the draft the feedback sheet shows.
class Feedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Feedbackentwurf* entwurf READ entwurf NOTIFY entwurfChanged)

  public:
    static Feedback* create(QQmlEngine*, QJSEngine*);
    static Feedback& gemeinsam();
    Feedbackentwurf* entwurf() const { return entwurf_; }
    // A fresh draft for the window's current place (the window state's
    // place description), then the window presents the feedback sheet.
    Q_INVOKABLE void oeffne(QObject* fensterstand);
    // A fresh draft for a given place description.
    Feedbackentwurf* neuerEntwurf(const QString& ort);
    // The queue pass the main window runs each time it comes on screen.
    Q_INVOKABLE void sendeWartende() { Feedbackversand::sendeWartende(); }

  signals:
    void entwurfChanged();

  private:
    Feedback() = default;
    QPointer<Feedbackentwurf> entwurf_;
};
