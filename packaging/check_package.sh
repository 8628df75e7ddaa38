#!/usr/bin/env bash
# Builds the Debian package from a finished build directory and checks that it holds what a
# desktop installation needs, that its dependencies name Qt 6 and a CJK font, that it
# recommends xdg-utils, which opens the links and the saved file, and that lintian finds no
# error or warning in it. With "hardened" after the build directory, the programs must also be
# built as Debian hardens its own: position-independent, read-only relocations bound at
# start-up, stack protector and checked buffer functions.
set -euo pipefail
build="$1"
hardening="${2:-plain}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)

fail=0
for path in ./usr/bin/quorvel ./usr/bin/quorvel-cli \
            ./usr/lib/quorvel/modules/libquorvel-http.so \
            ./usr/lib/quorvel/modules/libquorvel-svg.so \
            ./usr/lib/quorvel/modules/libquorvel-workbook.so \
            ./usr/share/applications/quorvel.desktop \
            ./usr/share/mime/packages/quorvel.xml \
            ./usr/share/icons/hicolor/48x48/apps/quorvel.png \
            ./usr/share/icons/hicolor/128x128/apps/quorvel.png \
            ./usr/share/icons/hicolor/256x256/apps/quorvel.png \
            ./usr/share/man/man1/quorvel.1.gz \
            ./usr/share/man/man1/quorvel-cli.1.gz \
            ./usr/share/man/zh_CN/man1/quorvel-cli.1.gz \
            ./usr/share/doc/quorvel/copyright \
            ./usr/share/doc/quorvel/changelog.gz \
            ./usr/share/bash-completion/completions/quorvel-cli \
            ./usr/share/locale/zh_CN/LC_MESSAGES/quorvel-cli.mo; do
    grep -qxF "$path" <<<"$contents" || { echo "missing from package: $path"; fail=1; }
done
for dep in libqt6widgets6 libqt6network6 qt6-qpa-plugins fonts-noto-cjk; do
    grep -q "$dep" <<<"$depends" || { echo "missing dependency: $dep (Depends: $depends)"; fail=1; }
done
grep -q "xdg-utils" <<<"$recommends" || { echo "xdg-utils not recommended (Recommends: $recommends)"; fail=1; }
file "$(dirname "$deb")"/*.deb | grep -q "Debian binary package" || { echo "not a .deb"; fail=1; }

dpkg-deb -x "$deb" "$out/files"
# The program starts without Qt Network, Qt SVG and libxlsxwriter: the modules that need them are
# loaded when an update check, an SVG picture or an Excel export first does.
if readelf -d "$out/files/usr/bin/quorvel" | grep -Eq 'libQt6(Network|Svg)|libxlsxwriter'; then
    echo "the program links Qt Network, Qt SVG or libxlsxwriter itself"; fail=1
fi
# A .qplan file opens in the program: the type is known by its name and by its start, and the
# desktop entry, which names the type, passes the files it is given.
if command -v update-mime-database >/dev/null; then
    cp -r "$out/files/usr/share/mime" "$out/mime"
    cp /usr/share/mime/packages/freedesktop.org.xml "$out/mime/packages/" 2>/dev/null || true
    update-mime-database "$out/mime" >/dev/null
    grep -q '^application/x-quorvel-plan:\*\.qplan$' "$out/mime/globs" ||
        { echo "the mime database has no *.qplan"; fail=1; }
    grep -q 'quorvel-plan' "$out/mime/magic" ||
        { echo "the mime database has no magic for plan files"; fail=1; }
fi
entry="$out/files/usr/share/applications/quorvel.desktop"
grep -qx 'MimeType=application/x-quorvel-plan;' "$entry" ||
    { echo "the desktop entry does not name the plan file type"; fail=1; }
grep -Eq '^Exec=quorvel .*%[fF]' "$entry" ||
    { echo "the desktop entry does not pass the file it opens"; fail=1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || { echo "the desktop entry is not valid"; fail=1; }
fi

# The Chinese manual page of quorvel-cli is the whole page: every section of the English one.
zh_page="$out/files/usr/share/man/zh_CN/man1/quorvel-cli.1.gz"
en_page="$out/files/usr/share/man/man1/quorvel-cli.1.gz"
if [ -f "$zh_page" ] && [ -f "$en_page" ]; then
    zcat "$zh_page" | iconv -f UTF-8 -t UTF-8 >/dev/null || { echo "the Chinese manual page is not UTF-8"; fail=1; }
    [ "$(zcat "$en_page" | grep -c '^\.SH')" = "$(zcat "$zh_page" | grep -c '^\.SH')" ] ||
        { echo "the Chinese manual page has not the sections of the English one"; fail=1; }
    if command -v groff >/dev/null; then
        warnings=$(zcat "$zh_page" | groff -k -man -Tutf8 -ww -Wbreak -z 2>&1) || true
        [ -z "$warnings" ] || { echo "groff warns on the Chinese manual page: $warnings"; fail=1; }
    fi
fi

# Every program in bin/ has its manual page.
for program in $(grep -oP '^\./usr/bin/\K[^/]+$' <<<"$contents"); do
    grep -qxF "./usr/share/man/man1/$program.1.gz" <<<"$contents" ||
        { echo "no manual page for $program"; fail=1; }
done

if [ "$hardening" = hardened ]; then
    dpkg-deb -x "$deb" "$out/root"
    for program in quorvel quorvel-cli; do
        bin="$out/root/usr/bin/$program"
        # Read whole before grep, which would otherwise stop readelf early under pipefail.
        header=$(readelf -hW "$bin")
        segments=$(readelf -lW "$bin")
        dynamic=$(readelf -dW "$bin")
        symbols=$(readelf --dyn-syms -W "$bin")
        grep -Eq 'Type: +DYN' <<<"$header" || { echo "$program is not position-independent"; fail=1; }
        grep -q 'GNU_RELRO' <<<"$segments" || { echo "$program has no read-only relocations"; fail=1; }
        grep -q 'BIND_NOW' <<<"$dynamic" || { echo "$program binds its symbols lazily"; fail=1; }
        grep -q '__stack_chk_fail' <<<"$symbols" || { echo "$program has no stack protector"; fail=1; }
        grep -q '_chk@' <<<"$symbols" || { echo "$program calls no checked buffer function"; fail=1; }
    done
fi

# A lintian finding that does not apply is overridden, with its reason, in
# packaging/debian/quorvel.lintian-overrides; anything left at error or warning level fails the
# check, and so does a hardening finding on a hardened build. Other informational tags are shown.
if command -v lintian >/dev/null; then
    report=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1) || true
    if grep -Eq '^[EW]: ' <<<"$report"; then
        echo "lintian finds errors or warnings:"
        grep -E '^[EW]: ' <<<"$report"
        fail=1
    fi
    if [ "$hardening" = hardened ] && grep -q ' hardening-' <<<"$report"; then
        echo "lintian finds the programs not hardened:"
        grep ' hardening-' <<<"$report"
        fail=1
    fi
    grep '^I: ' <<<"$report" || true
else
    echo "lintian is not installed: the package was not linted"
fi
[ $fail -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $fail
