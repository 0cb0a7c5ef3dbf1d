#pragma once

#include <QString>
#include <QStringList>

// The Qt Quick modules that the shell and the login import, themselves or through the Material
// style, before the login's first frame. Importing one costs mostly the mapping and linking of
// its plugin and of the libraries that the plugin needs, which a worker can do while the UI
// thread makes the QML engine: the engine's loading thread then finds them loaded.
namespace QmlModulePreload {

// The modules, by their import names, in the order the start imports them.
[[nodiscard]] QStringList modules();
// The plugin named by a module's qmldir text; empty when it names none.
[[nodiscard]] QString pluginName(const QString &qmldir);
// The plugin of each module, as a path without the platform's prefix and suffix (QLibrary adds
// them), read from the module's qmldir in Qt's QML folder; a module found there without a plugin
// is left out.
[[nodiscard]] QStringList pluginPaths();
// Loads the plugins on a worker, once; the engine loads any that the worker has not yet reached.
void start();

} // namespace QmlModulePreload
