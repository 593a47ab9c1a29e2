// The project overview model as the workspace holds it: it recomputes the
// overview of the selected project on request. Its own subsystem fills in the
// cards; until then the overview shows the project's title and nothing else.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Arbeitsplatz;

class Uebersichtsdaten : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gehört zum Arbeitsplatz.")
    Q_PROPERTY(QString projekt READ projekt NOTIFY gerechnet)
    Q_PROPERTY(QString titel READ titel NOTIFY gerechnet)

  public:
    explicit Uebersichtsdaten(Arbeitsplatz* arbeitsplatz);
    // Computes the overview of the selected project at once.
    void rechneJetzt();
    QString projekt() const { return projekt_; }
    QString titel() const { return titel_; }
    int rechnungen() const { return rechnungen_; }

  signals:
    void gerechnet();

  private:
    QPointer<Arbeitsplatz> arbeitsplatz_;
    QString projekt_;
    QString titel_;
    int rechnungen_ = 0;
};
