#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the tests need, when any is missing,
# and any further packages named as arguments.
set -euo pipefail

packages=(
  cmake ninja-build g++ mold pkg-config openssl clang-format-14
  qt6-base-dev qt6-declarative-dev qt6-websockets-dev qt6-httpserver-dev libqt6sql6-sqlite
  qt6-translations-l10n qtkeychain-qt6-dev libsecret-1-0 libcurl4-openssl-dev
  fonts-material-design-icons-iconfont
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qttest
  gnome-keyring dbus xvfb xauth python3 python3-aiosmtpd
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
