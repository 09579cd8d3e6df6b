# Installs the Debian packages PICTRA needs to build and test, when any is missing.
# Sourced by run.sh and test.sh.

PICTRA_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n qt6-l10n-tools libgtest-dev
  libbenchmark-dev libjpeg62-turbo-dev)

ensure_packages() {
  local missing=()
  local package
  for package in "${PICTRA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
