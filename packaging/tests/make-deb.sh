#!/bin/sh
# Makes the Debian package from a build folder's install rules, checks its
# control fields and file list, and unpacks it into OUT/root.
# Usage: make-deb.sh BUILD_DIR OUT VERSION
set -eu
build="$1"; out="$2"; version="$3"
rm -rf "$out"; mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out/pkg" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log"; exit 1; }
deb="$out/pkg/tarvelo_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package at $deb"; ls "$out/pkg"; exit 1; }
fail=0
check() { # what, then the command that must succeed
  what="$1"; shift
  if "$@" >/dev/null 2>&1; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}

dpkg-deb -f "$deb" >"$out/control"
cat "$out/control"
check "package name" grep -qx 'Package: tarvelo' "$out/control"
check "version $version" grep -qx "Version: $version" "$out/control"
# The packages named in Depends, one a line, without their versions.
sed -n 's/^Depends: //p' "$out/control" | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$out/depends"
# From dpkg-shlibdeps, the libraries the executable and its plugins link; named by hand, the QML modules loaded at run time.
for package in libqt6quick6 libqt6multimedia6 libopusfile0 libc6 libstdc++6 qml6-module-qtquick; do
  check "depends on $package" grep -qxF "$package" "$out/depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$out/files"
for path in \
  /usr/bin/tarvelo \
  /usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvelo/tarvelo_audiodevice.so \
  /usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvelo/tarvelo_soundcodecs.so \
  /usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvelo/tarvelo_timingdb.so \
  /usr/share/man/man1/tarvelo.1.gz \
  /usr/share/doc/tarvelo/changelog.gz \
  /usr/share/applications/org.tarvelo.Tarvelo.desktop \
  /usr/share/metainfo/org.tarvelo.Tarvelo.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.tarvelo.Tarvelo.svg \
  /usr/share/icons/hicolor/48x48/apps/org.tarvelo.Tarvelo.png \
  /usr/share/icons/hicolor/128x128/apps/org.tarvelo.Tarvelo.png \
  /usr/share/doc/tarvelo/copyright \
  /usr/share/doc/tarvelo/LICENSE \
  /usr/share/doc/tarvelo/LICENSE-quran-json.txt \
  /usr/share/doc/tarvelo/ATTRIBUTION.md \
  /usr/share/doc/tarvelo/LICENSE-Amiri.txt \
  /usr/share/doc/tarvelo/LICENSE-Noto.txt
do
  check "ships $path" grep -qx "$path" "$out/files"
done
# Everything lives under /usr: nothing in /usr/local, /opt or /etc.
check "only /usr" sh -c "! grep -v '^/usr' '$out/files' | grep -v '^/$'"

# The app ships no public library, so no maintainer script is needed (nor
# the ldconfig calls CPack writes for one).
check "no maintainer scripts" sh -c "! dpkg-deb -I '$deb' | grep -Eq 'postinst|postrm|preinst|prerm'"
dpkg-deb -x "$deb" "$out/root"
check "the changelog's newest entry is $version" sh -c \
  "zcat '$out/root/usr/share/doc/tarvelo/changelog.gz' | head -n 1 | grep -qF 'tarvelo ($version) '"
check "the manual page names the options" sh -c \
  "zcat '$out/root/usr/share/man/man1/tarvelo.1.gz' | grep -q 'settings.*dir'"
# Lintian, Debian's package checker, finds no error and no warning; its notes
# are shown, not failed on.
if lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1; then
  echo "ok   lintian"
else
  echo "FAIL lintian"; fail=1
fi
grep -v 'root privileges' "$out/lintian" || true
exit $fail
