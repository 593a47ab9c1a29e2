// What every desk of the workspace shares while its own subsystem has not
// loaded anything: the project it shows. The canvas, study and law desks are
// this and nothing more until their workshops fill them.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Arbeitsplatz;

class Projekttisch : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString projekt READ projektText NOTIFY projektGeaendert)

  public:
    explicit Projekttisch(Arbeitsplatz* arbeitsplatz);
    // Shows another project; nothing for the same id.
    void wechsle(const std::optional<QString>& projekt);
    const std::optional<QString>& projekt() const { return projekt_; }
    QString projektText() const { return projekt_.value_or(QString()); }

  signals:
    void projektGeaendert();

  private:
    std::optional<QString> projekt_;
};
