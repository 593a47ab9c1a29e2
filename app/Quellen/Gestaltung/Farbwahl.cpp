#include "Gestaltung/Farbwahl.hpp"


#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QWindow>

namespace Gestaltung {

namespace {
const QString portalDienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPfad = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSchnittstelle = QStringLiteral("org.freedesktop.portal.Settings");

// The portal wraps the answer of Read in one or two variants.
QVariant entpackt(QVariant v) {
    while (v.canConvert<QDBusVariant>() && v.typeId() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

bool paletteIstDunkel() {
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}
}  // namespace

Systemerscheinung::Systemerscheinung(QObject* eltern) : QObject(eltern) {
    if (qApp) {
        paletteDunkel_ = paletteIstDunkel();
        qApp->installEventFilter(this);
    }
    fragePortal();
}

bool Systemerscheinung::dunkel() const {
    if (portalwert_ == 1) return true;
    if (portalwert_ == 2) return false;
    return paletteDunkel_;
}

void Systemerscheinung::setzePortalwert(int farbschema) {
    if (farbschema == portalwert_) return;
    portalwert_ = farbschema;
    emit geaendert();
}

void Systemerscheinung::setzeRuhig(bool ruhig) {
    if (ruhig == ruhig_) return;
    ruhig_ = ruhig;
    emit geaendert();
}

bool Systemerscheinung::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == qApp && ereignis->type() == QEvent::ApplicationPaletteChange) {
        const bool neu = paletteIstDunkel();
        if (neu != paletteDunkel_) {
            paletteDunkel_ = neu;
            if (portalwert_ == 0) emit geaendert();
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

void Systemerscheinung::fragePortal() {
    // Without a session bus (CI, a bare console) the palette decides.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(portalDienst, portalPfad, portalSchnittstelle, QStringLiteral("SettingChanged"), this,
                SLOT(portalEinstellung(QString, QString, QDBusVariant)));
    const auto frage = [&](const QString& bereich, const QString& schluessel, auto&& antwort) {
        QDBusMessage nachricht =
            QDBusMessage::createMethodCall(portalDienst, portalPfad, portalSchnittstelle, QStringLiteral("Read"));
        nachricht << bereich << schluessel;
        auto* waechter = new QDBusPendingCallWatcher(bus.asyncCall(nachricht, 2000), this);
        connect(waechter, &QDBusPendingCallWatcher::finished, this,
                [waechter, antwort = std::forward<decltype(antwort)>(antwort)]() {
                    waechter->deleteLater();
                    QDBusPendingReply<QVariant> r = *waechter;
                    if (r.isError()) return;
                    antwort(entpackt(r.value()));
                });
    };
    frage(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
          [this](const QVariant& v) { setzePortalwert(int(v.toUInt())); });
    frage(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"),
          [this](const QVariant& v) {
              if (v.typeId() == QMetaType::Bool) setzeRuhig(!v.toBool());
          });
}

void Systemerscheinung::portalEinstellung(const QString& bereich, const QString& schluessel, const QDBusVariant& wert) {
    const QVariant v = entpackt(wert.variant());
    if (bereich == QLatin1String("org.freedesktop.appearance") && schluessel == QLatin1String("color-scheme"))
        setzePortalwert(int(v.toUInt()));
    else if (bereich == QLatin1String("org.gnome.desktop.interface") &&
             schluessel == QLatin1String("enable-animations") && v.typeId() == QMetaType::Bool)
        setzeRuhig(!v.toBool());
}

}  // namespace Gestaltung

using namespace Gestaltung;

namespace {

Farbwahl::Vorgabenquelle& vorgabenquelle() {
    static Farbwahl::Vorgabenquelle quelle;
    return quelle;
}

// The one instance, made when first asked for (not before the probe's launch
// arguments are known, since a forced appearance is read once).
Farbwahl* instanz = nullptr;

QString vorgabe(const QString& schluessel) {
    const auto& lies = vorgabenquelle().lies;
    return lies ? lies(schluessel) : QString();
}

}  // namespace

void Farbwahl::setzeVorgabenquelle(Vorgabenquelle quelle) {
    vorgabenquelle() = std::move(quelle);
    vorgabenGeaendert();
}

void Farbwahl::vorgabenGeaendert() {
    if (instanz) instanz->uebernimm();
}

Farbwahl& Farbwahl::gemeinsam() {
    if (!instanz) instanz = new Farbwahl();
    return *instanz;
}

Farbwahl* Farbwahl::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&gemeinsam(), QJSEngine::CppOwnership);
    return &gemeinsam();
}

Farbwahl::Farbwahl() {
    thema_ = themaAus(vorgabe(QStringLiteral("thema")));
    akzent_ = akzentAus(vorgabe(QStringLiteral("akzent")));
    zuletztDunkel_ = dunkel();
    connect(&system_, &Systemerscheinung::geaendert, this, [this]() {
        emit ruhigChanged();
        if (dunkel() != zuletztDunkel_) {
            zuletztDunkel_ = dunkel();
            emit farbenGeaendert();
        }
    });
}

void Farbwahl::setzeThema(Thema t) {
    if (t == thema_) return;
    thema_ = t;
    zuletztDunkel_ = dunkel();
    emit themaChanged();
    emit farbenGeaendert();
}

void Farbwahl::setzeAkzent(Akzent a) {
    if (a == akzent_) return;
    akzent_ = a;
    emit akzentChanged();
    emit farbenGeaendert();
}

void Farbwahl::uebernimm() {
    const Thema t = themaAus(vorgabe(QStringLiteral("thema")));
    const Akzent a = akzentAus(vorgabe(QStringLiteral("akzent")));
    if (t == thema_ && a == akzent_) return;
    setzeThema(t);
    setzeAkzent(a);
    // Items that paint themselves read the roles when they paint: ask every
    // window for a new frame.
    for (QWindow* fenster : QGuiApplication::topLevelWindows()) fenster->requestUpdate();
}

std::optional<Erscheinung> Farbwahl::erzwungeneErscheinung() {
    static const std::optional<Erscheinung> wert = []() -> std::optional<Erscheinung> {
        const auto& erzwingbar = vorgabenquelle().erzwingbar;
        if (!erzwingbar || !erzwingbar()) return std::nullopt;
        const QString text = vorgabe(QStringLiteral("erscheinung"));
        if (text == QLatin1String("hell")) return Erscheinung::hell;
        if (text == QLatin1String("dunkel")) return Erscheinung::dunkel;
        return std::nullopt;
    }();
    return wert;
}

QString Farbwahl::erzwungeneErscheinungName() const {
    const auto e = erzwungeneErscheinung();
    if (!e) return {};
    return *e == Erscheinung::dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
}

bool Farbwahl::dunkel() const {
    if (const auto e = erzwungeneErscheinung()) return *e == Erscheinung::dunkel;
    if (const auto e = themenErscheinung(thema_)) return *e == Erscheinung::dunkel;
    return system_.dunkel();
}

bool Farbwahl::ruhig() const { return system_.ruhig(); }

QColor Farbwahl::farbe(Ton ton) const { return ausWert(Tonwert::wert(ton, thema_, akzent_, dunkel())); }

QVariantList Farbwahl::farbenListe() const {
    QVariantList liste;
    for (int i = 0; i < anzahlToene; ++i) liste.append(farbe(Ton(i)));
    return liste;
}

QColor Farbwahl::stufe(Ton ton, bool betont) const {
    if (betont) {
        // Over an emphasised background the system's own styles are used.
        const QPalette p = QGuiApplication::palette();
        QColor c = p.color(QPalette::HighlightedText);
        if (ton == Ton::leise) c.setAlphaF(0.75f);
        if (ton == Ton::blass) c.setAlphaF(0.5f);
        return c;
    }
    return ausWert(Tonwert::wert(ton, thema_, akzent_, dunkel()));
}

QColor Farbwahl::schriftfarbe() const {
    if (!dunkel()) return QGuiApplication::palette().color(QPalette::WindowText);
    switch (thema_) {
    case Thema::hell: return ausWert(0x1A1D2B);
    case Thema::papier: return ausWert(0x2B2721);
    case Thema::graphit: return ausWert(0x1E2227);
    default: return ausWert(0xE9E4DA);
    }
}

QColor Farbwahl::token(const QString& name) const {
    for (const auto& t : Token::alle())
        if (QLatin1String(t.name) == name) return t.farbe->farbe(dunkel());
    return {};
}

Farbmarken* Farbmarken::create(QQmlEngine*, QJSEngine*) {
    static Farbmarken* instanz = new Farbmarken();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

Farbmarken::Farbmarken() {
    connect(&Farbwahl::gemeinsam(), &Farbwahl::farbenGeaendert, this, &Farbmarken::geaendert);
}

QVariantList Farbmarken::schlagwortFarben() const {
    QVariantList liste;
    for (const auto& z : Token::schlagwortFarben) liste.append(z.farbe(Farbwahl::gemeinsam().dunkel()));
    return liste;
}

QColor Farbmarken::schlagwort(int fall) const {
    if (fall < 0 || fall > 5) return {};
    return Schlagwortanzeige::farbe(fall).farbe(Farbwahl::gemeinsam().dunkel());
}

QColor Farbmarken::hervorhebung(int fall, bool gewaehlt) const {
    if (fall < 0 || fall > 5) return {};
    return Schlagwortanzeige::hervorhebung(fall, Farbwahl::gemeinsam().dunkel(), gewaehlt);
}

QVariantList Farbmarken::namen() const {
    QVariantList liste;
    for (const auto& t : Token::alle()) liste.append(QString::fromLatin1(t.name));
    return liste;
}
