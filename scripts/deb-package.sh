#!/usr/bin/env bash
# Makes dist/pictra_<version>_<arch>.deb, the package a ham installs with
# "apt install ./pictra_<version>_<arch>.deb": a release build with Debian's hardening flags,
# staged by hand and packed with dpkg-deb, so that every file of the package is in view here. The
# Qt runtime packages it depends on are computed by dpkg-shlibdeps from the program itself.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages dpkg-dev

id=io.github.pictra.PICTRA
version=$(sed -nE 's/^project\(PICTRA VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
build=build-deb

export CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target PICTRA --parallel "$(nproc 2>/dev/null || echo 2)"

stage=$(mktemp -d "${TMPDIR:-/tmp}/pictra-deb.XXXXXX")
trap 'rm -rf "$stage"' EXIT
root="$stage/pictra"
install -D -m 0755 "$build/app/PICTRA" "$root/usr/bin/pictra"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/pictra"
install -D -m 0644 "packaging/$id.desktop" "$root/usr/share/applications/$id.desktop"
# "Öffnen mit PICTRA" on a folder where a file manager has its own place for such an action
# (Dolphin, Nemo); the menu entry registers for no file type, so PICTRA never opens folders.
install -D -m 0644 "packaging/$id.servicemenu.desktop" "$root/usr/share/kio/servicemenus/$id.desktop"
install -D -m 0644 "packaging/$id.nemo_action" "$root/usr/share/nemo/actions/$id.nemo_action"
install -D -m 0644 "packaging/$id.svg" "$root/usr/share/icons/hicolor/scalable/apps/$id.svg"
install -D -m 0644 "packaging/$id.metainfo.xml" "$root/usr/share/metainfo/$id.metainfo.xml"
install -d -m 0755 "$root/usr/share/man/man1" "$root/usr/share/man/de/man1" \
  "$root/usr/share/doc/pictra"
gzip -9n <packaging/pictra.1 >"$root/usr/share/man/man1/pictra.1.gz"
gzip -9n <packaging/pictra.de.1 >"$root/usr/share/man/de/man1/pictra.1.gz"
gzip -9n <packaging/changelog >"$root/usr/share/doc/pictra/changelog.gz"
install -m 0644 packaging/copyright "$root/usr/share/doc/pictra/copyright"
find "$root/usr/share" -type f -exec chmod 0644 {} +

# dpkg-shlibdeps reads the package's name from a control file of a source tree.
mkdir -p "$stage/source/debian"
printf 'Source: pictra\n\nPackage: pictra\nArchitecture: any\n' >"$stage/source/debian/control"
depends=$(cd "$stage/source" && dpkg-shlibdeps -O "$root/usr/bin/pictra" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "dpkg-shlibdeps fand keine Abhängigkeiten" >&2; exit 1; }

mkdir -m 0755 "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<CONTROL
Package: pictra
Version: $version
Architecture: $arch
Maintainer: The PICTRA developers <pictra@users.noreply.github.com>
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $depends
Section: hamradio
Priority: optional
Description: prepare pictures and their log files for a transceiver's SD card
 PICTRA moves up to 30 JPEG pictures into the PHOTO folder under the names the
 radio expects and writes the radio's three picture index files into QSOLOG,
 byte for byte as the radio reads them. It can shrink pictures that are too
 large and write the set straight onto the SD card, backing up what the card
 held first. Its window and messages are in German.
CONTROL
(cd "$root" && find usr -type f -printf '%P\n' | sort | sed 's|^|usr/|' | xargs md5sum) \
  >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p dist
package="dist/pictra_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
