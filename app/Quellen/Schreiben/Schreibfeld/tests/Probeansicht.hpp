// The writing field in the view the application shows it in, for the
// field's view tests.
#pragma once

#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Anwendung/Start.hpp"

#include <QPointF>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickView>
#include <QUrl>

// The object character that stands for a citation mark in the text.
inline constexpr QChar objekt(0xFFFC);

// The values of a mark set as plain text, with its symbol if any.
inline Markenwerte werte(const std::string& text, std::optional<Markenzeichen> zeichen = std::nullopt) {
    Markenwerte w;
    w.gesetzt = {Rechenkern::Textstueck{text, false, false}};
    w.zeichen = zeichen;
    return w;
}

// The field in the view the application shows it in, not yet shown; all
// null when the view does not load.
struct Probeansicht {
    QQuickView ansicht;
    QQuickItem* flaeche = nullptr;
    Schreibfeld* feld = nullptr;
    QQuickItem* text = nullptr;
    QQuickTextDocument* dokument = nullptr;

    Probeansicht() {
        Start::richteEngineEin(*ansicht.engine());
        ansicht.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Schreibfeldprobe.qml")));
        if (ansicht.status() != QQuickView::Ready || !ansicht.rootObject()) return;
        flaeche = ansicht.rootObject()->property("flaeche").value<QQuickItem*>();
        feld = flaeche->property("feld").value<Schreibfeld*>();
        text = flaeche->property("textbereich").value<QQuickItem*>();
        dokument = text->property("textDocument").value<QQuickTextDocument*>();
    }

    // Where the document's origin lies in the window.
    QPointF ursprung() const {
        return text->mapToScene(QPointF(text->property("leftPadding").toDouble(), text->property("topPadding").toDouble()));
    }
};
