// the data and analysis model as the workspace holds it: the project it shows. Its own
// subsystem loads the project's content; until then it shows nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Arbeitsplatz;

class Studientisch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gehört zum Arbeitsplatz.")
    Q_PROPERTY(QString projekt READ projektText NOTIFY projektGeaendert)

  public:
    explicit Studientisch(Arbeitsplatz* arbeitsplatz);
    // Shows another project; nothing for the same id.
    void wechsle(const std::optional<QString>& projekt);
    const std::optional<QString>& projekt() const { return projekt_; }
    QString projektText() const { return projekt_.value_or(QString()); }

  signals:
    void projektGeaendert();

  private:
    QPointer<Arbeitsplatz> arbeitsplatz_;
    std::optional<QString> projekt_;
};
