// The law workshop model as the workspace holds it: the project it shows. Its own
// subsystem loads the project's content; until then it shows nothing.
#pragma once

#include "Arbeitsplatz/Projekttisch.hpp"

class Gesetzestisch : public Projekttisch {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gehört zum Arbeitsplatz.")

  public:
    using Projekttisch::Projekttisch;
};
