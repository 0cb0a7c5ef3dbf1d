#pragma once

#include <QString>
#include <QStringList>

// What the start's views need before the login's first frame that workers can ready while
// the UI thread makes the QML engine, for the engine's loading thread to find done when it
// compiles the shell: the plugins of the Qt Quick modules that the shell and the login import,
// themselves or through the Material style (importing one costs mostly the mapping and linking
// of its plugin and of the libraries the plugin needs), and the font database, which the
// Material style reads as the shell is compiled.
namespace StartWarmUp {

// The modules, by their import names, in the order the start imports them.
[[nodiscard]] QStringList modules();
// The plugin named by a module's qmldir text; empty when it names none.
[[nodiscard]] QString pluginName(const QString &qmldir);
// The plugin of each module, as a path without the platform's prefix and suffix (QLibrary adds
// them), read from the module's qmldir in Qt's QML folder; a module found there without a plugin
// is left out.
[[nodiscard]] QStringList pluginPaths();
// Loads the plugins on one worker and fills the font database on another; the engine loads any
// plugin that the worker has not yet reached, and waits for the font database if it must.
void start();

} // namespace StartWarmUp
