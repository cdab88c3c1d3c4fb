#pragma once

#include <QString>

#include <functional>

// Every user-facing text passes through TranslateText so that a translator
// can be installed; none is installed by default, and then texts pass
// unchanged.
using Translator = std::function<QString(const QString &)>;

void InstallTranslator(Translator translator);
bool HasTranslator();
QString TranslateText(const QString &Text);
