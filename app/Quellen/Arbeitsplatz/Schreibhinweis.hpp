// A notice of the writing desk as the workspace shows it: one line, at most
// one button (an undo is titled "Widerrufen"), the project it belongs to and
// the name of the undo step. The desk sits below the workspace and hands it
// over through its `hinweis` callback.
#pragma once

#include <QString>

#include <functional>
#include <optional>

struct Schreibhinweis {
    QString text;
    // The button's title and what it does; none: a notice without button.
    std::optional<QString> knopf;
    std::function<void()> tun;
    std::optional<QString> projekt;
    std::optional<QString> aktion;
};
