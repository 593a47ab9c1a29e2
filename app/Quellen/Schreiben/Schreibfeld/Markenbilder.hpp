// The pictures of the citation marks, for every writing field of the process.
//
// A mark's character carries an image format named
// "image://marke/<look>/<text colour>/<line colour>/<pixel ratio in %>" with
// its width and height set, so laying out a sheet needs no picture at all.
// Qt Quick's text area loads such a name through the QML engine's image
// provider "marke" (`Markenquelle`) when it builds the nodes of the lines in
// view, and keeps one picture per name for the document; a document that is
// not shown by Qt Quick gets the same pictures through its resource provider.
// Marks that look alike (same pieces, sign and font) share one look and one
// name, hence one drawn picture; a change of appearance or pixel ratio gives
// new names, so a picture once drawn never changes.
#pragma once

#include "Schreiben/Schreibfeld/Marke.hpp"

#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QQmlEngine;
class QTextDocument;

class Markenbilder {
public:
    static Markenbilder& gemeinsam();

    // The shared look for these values, measured when it is new.
    std::shared_ptr<const Markenbild> aussehen(std::vector<Rechenkern::Textstueck> gesetzt,
                                               std::optional<Markenzeichen> zeichen, const QFont& schrift);
    // The picture under a name of `name` (with or without "image://marke/"),
    // drawn on first use; a null image for a name of no living look.
    QImage bild(const QString& name);

    static QString name(const Markenbild& aussehen, const QColor& leise, const QColor& linie, double pixelverhaeltnis);

    // Lets a document find the pictures: a Qt Quick document through its
    // engine's image provider (registered here when missing), any other
    // through its resource provider.
    static void verbinde(QTextDocument& dokument);

    // How many looks are alive and how many pictures were drawn (for tests).
    std::size_t lebendeAussehen();
    int gezeichnet() const { return gezeichnet_; }

private:
    Markenbilder() = default;
    void raeumeAuf();

    QMutex sperre_;
    std::unordered_map<QString, std::weak_ptr<const Markenbild>> nachSchluessel_;
    std::unordered_map<quint64, std::weak_ptr<const Markenbild>> nachNummer_;
    std::size_t aufgeraeumtBei_ = 64;
    quint64 naechste_ = 1;
    // Drawn pictures by name, weighed by their bytes.
    QCache<QString, QImage> bilder_{16 * 1024 * 1024};
    int gezeichnet_ = 0;
};

// The image provider "marke" of a QML engine.
class Markenquelle : public QQuickImageProvider {
public:
    Markenquelle();
    QImage requestImage(const QString& id, QSize* groesse, const QSize& gewuenscht) override;
};
