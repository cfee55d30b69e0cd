#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config clang-format
  qt6-base-dev qt6-base-private-dev qt6-charts-dev libqt6opengl6-dev qt6-serialport-dev qt6-pdf-dev qt6-translations-l10n libgl-dev
  libsqlite3-dev libmariadb-dev libcurl4-openssl-dev libsodium-dev libktoblzcheck1-dev libktoblzcheck1v5
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  mariadb-server mariadb-client 7zip socat fonts-liberation2 fonts-urw-base35 qpdf poppler-utils
  python3 python3-aiosmtpd openssl zbar-tools xvfb xdotool openbox xdg-utils cups-client
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installiere fehlende Pakete: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
