#!/bin/sh
# Packs the folder SRC into the RPM package OUT with rpmbuild: the folder's tree is the
# payload, at the root of the package (./a.txt, ./sub/...).
# usage: make_rpm.sh SRC OUT
set -eu
src=$(cd "$1" && pwd)
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/package.rpmbuild" <<'RECIPE'
Name: tarvil-fixture
Version: 1
Release: 1
Summary: a test fixture
License: none
BuildArch: noarch
%description
A test fixture.
%install
cp -a %{_sourcedir}/. %{buildroot}/
%files
%defattr(-,root,root)
/*
RECIPE
rpmbuild -bb --quiet --define "_topdir $work/top" --define "_sourcedir $src" \
  --define "__os_install_post %{nil}" --define "_build_id_links none" \
  --define "_binary_payload w6.xzdio" "$work/package.rpmbuild" >/dev/null
cp "$work"/top/RPMS/noarch/*.rpm "$out"
