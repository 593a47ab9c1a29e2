// What both programs and the view tests do before the first window: the
// identity, the typed settings, the fonts, the symbol drawings and the QML
// module's import path.
#pragma once

class QQmlEngine;

namespace Start {
// `probe` gives the probe build's identity ("app.lesewerftProbe", data
// folder "LesewerftProbe", its own settings file).
void richteAnwendungEin(bool probe);
// Registers the symbol provider ("image://zeichen/…") and the card shadows.
void richteEngineEin(QQmlEngine& engine);
}  // namespace Start
