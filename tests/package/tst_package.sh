#!/usr/bin/env bash
# tst_package.sh BUILD_DIR CPACK VERSION
# Builds the .deb from BUILD_DIR, unpacks it with dpkg-deb -x into a throw-away
# root and checks what a school gets: the package's fields and dependencies, no
# maintainer scripts, the menu entry and icons, programs that need nothing from
# the build folder and find their delivered files under the root they were
# unpacked into, a new home made by the installed velmor-tool, a school's rows
# kept through later starts, and the per-user home made by the installed program.
set -euo pipefail
build=$1 cpack=$2 version=$3

work=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

step "package"
(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmor ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), project $version"
depends=$(field Depends)
echo "size: $(stat -c %s "$deb") bytes; Installed-Size: $(field Installed-Size) KiB"
echo "Depends: $depends"
# Found by dpkg-shlibdeps from what the programs link, and the ones they load at run time.
for dep in libqt6core6 libqt6widgets6 libqt6sql6 libqt6charts6 libsodium23 libxlsxwriter libzip4 \
           libsqlite3-0 libqt6sql6-sqlite fonts-wqy-microhei qt6-translations-l10n; do
  grep -q "\b$dep" <<<"$depends" || fail "Depends lacks $dep"
done
# Captured first: under pipefail, grep -q leaving early would fail the writer with SIGPIPE.
description=$(field Description)
grep -q '驾校学员管理' <<<"$description" || fail "description without its Chinese part"

step "no maintainer scripts: removing the package leaves every home alone"
dpkg-deb -e "$deb" "$work/control"
extra=$(ls "$work/control" | grep -vx -e control -e md5sums || true)
[ -z "$extra" ] || fail "maintainer scripts in the package: $extra"

step "unpack"
root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
share="$root/usr/share"
for p in velmor velmor-tool; do
  [ -x "$bin/$p" ] || fail "usr/bin/$p missing"
  dynamic=$(readelf -d "$bin/$p")
  if grep -Eq 'RPATH|RUNPATH' <<<"$dynamic"; then fail "$p carries a library path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"; fi
  if strings "$bin/$p" | grep -F "$build" >/dev/null; then fail "$p names the build folder"; fi
done
for f in schema.sql seed.sql config.ini readme.txt Qr/frXueYuanList.vrpt Qr/README.md samples/sample1.xls demo/photo1.jpg; do
  [ -s "$share/velmor/$f" ] || fail "usr/share/velmor/$f missing"
done

step "menu entry and icon"
entry="$share/applications/velmor.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx 'Categories=Office;' "$entry" || fail "not in the Office menu"
grep -q '^Name\[zh_CN\]=.*驾校学员管理' "$entry" || fail "no Chinese name"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$bin/${exec_line%% *}" ] || fail "Exec=$exec_line is no installed program"
[ "$(sed -n 's/^Icon=//p' "$entry")" = velmor ] || fail "Icon is not velmor"
png_size() { # width and height from the PNG header
  local b; read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0]<<24) + (b[1]<<16) + (b[2]<<8) + b[3] ))x$(( (b[4]<<24) + (b[5]<<16) + (b[6]<<8) + b[7] ))"
}
for s in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${s}x${s}/apps/velmor.png"
  [ -f "$icon" ] || fail "no ${s}x${s} icon"
  [ "$(png_size "$icon")" = "${s}x${s}" ] || fail "${s}x${s} icon is $(png_size "$icon")"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/velmor.svg" || fail "no scalable icon"

step "a new home from the unpacked programs and their delivered files"
export -n VELMOR_HOME
marker="delivered-under-$root"
echo "$marker" >>"$share/velmor/readme.txt"
school="$work/school"
db="$school/data/DovOrerData.db"
"$bin/velmor-tool" init "$school" || fail "installed velmor-tool init"
grep -qF "$marker" "$school/readme.txt" || fail "the home's read-me is not the unpacked root's"
[ -f "$school/config.ini" ] && [ -f "$school/Qr/frXueYuanList.vrpt" ] && [ -f "$school/sample1.xls" ] || fail "home incomplete"
"$bin/velmor-tool" check "$db" || fail "installed velmor-tool check"
# Nothing else stands in for the unpacked files: without its schema the program says where it looked.
mv "$share/velmor/schema.sql" "$work/schema.sql"
if "$bin/velmor-tool" init "$work/other" 2>"$work/err"; then fail "init without the delivered schema succeeded"; fi
grep -qF "$share/velmor" "$work/err" || fail "the refusal does not name the delivered folder: $(cat "$work/err")"
mv "$work/schema.sql" "$share/velmor/schema.sql"

step "later runs keep the school's data"
trainee() { sqlite3 "$1" "select F_name from T_employee where F_code = 'A001'"; }
sqlite3 "$db" "insert into T_employee (F_mainID, F_code, F_name) values (1, 'A001', '王小明')"
if "$bin/velmor-tool" init "$school" 2>"$work/err"; then fail "init over an existing home succeeded"; fi
grep -q '已存在' "$work/err" || fail "init over a home: $(cat "$work/err")"
[ "$(trainee "$db")" = 王小明 ] || fail "init over the home lost the trainee"
# Opening through the data module upgrades the database in place.
backup=$("$bin/velmor-tool" backup "$school") || fail "installed velmor-tool backup"
[ "$(trainee "$db")" = 王小明 ] || fail "opening the home lost the trainee"
[ "$(trainee "$backup")" = 王小明 ] || fail "the backup lacks the trainee"
"$bin/velmor-tool" check "$backup" || fail "the backup is not sound"

step "the installed program makes a per-user home on first start and keeps it"
user_home="$work/xdg/Velmor/velmor"
start_program() {
  env -u VELMOR_HOME HOME="$work/user" XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$bin/velmor" >>"$work/velmor.log" 2>&1 &
  program_pid=$!
  # Open: the program holds its shared lock beside the database (a login window then waits).
  local lock="$user_home/data/DovOrerData.db-lock"
  for _ in $(seq 600); do
    if [ -f "$lock" ] && ! flock -n -x "$lock" true; then return 0; fi
    kill -0 "$program_pid" 2>/dev/null || { cat "$work/velmor.log"; fail "the program ended"; }
    sleep 0.1
  done
  cat "$work/velmor.log"
  fail "the program did not open a database in its per-user home"
}
stop_program() { kill "$program_pid"; wait "$program_pid" || true; program_pid=; }
mkdir -p "$work/user" "$work/runtime" && chmod 700 "$work/runtime"
start_program
stop_program
[ -f "$user_home/config.ini" ] && [ -f "$user_home/Qr/frXueYuanList.vrpt" ] || fail "per-user home incomplete"
grep -qF "$marker" "$user_home/readme.txt" || fail "the per-user read-me is not the unpacked root's"
sqlite3 "$user_home/data/DovOrerData.db" "insert into T_employee (F_mainID, F_code, F_name) values (1, 'A001', '李四')"
sed -i 's/^awokeday=.*/awokeday=7/' "$user_home/config.ini"
start_program
stop_program
[ "$(trainee "$user_home/data/DovOrerData.db")" = 李四 ] || fail "a later start lost the trainee"
grep -qx 'awokeday=7' "$user_home/config.ini" || fail "a later start replaced config.ini"
echo "PASS"
