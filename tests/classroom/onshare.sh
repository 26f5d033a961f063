#!/usr/bin/env bash
# Runs the school-share test on a real network folder: KIND "samba" puts the
# results folder on an SMB share (smbd on 127.0.0.1, mounted with smbnetfs)
# and a working database there too; "sshfs" puts the home folder of the
# working database on an SSH mount. Skipped (77) where FUSE or the servers
# are not available.
#   onshare.sh samba|sshfs TEST_BINARY
set -euo pipefail
kind=$1
test_binary=$2
share_script=$(cd "$(dirname "$0")/../support" && pwd)/networkshare.sh

tmp=$(mktemp -d)
trap '"$share_script" down "$tmp" || true; rm -rf "$tmp"' EXIT
status=0
mounted=$("$share_script" "$kind-up" "$tmp") || status=$?
[ "$status" = 0 ] || exit "$status"
echo "$kind mounted at $mounted ($(stat -f -c %T "$mounted"))"

case $kind in
    samba)
        export TF_SHARE=$mounted TF_SHARE_CONTROL="$share_script $tmp" TF_NETWORK_HOME=$mounted
        ;;
    sshfs)
        export TF_NETWORK_HOME=$mounted
        ;;
esac
"$test_binary"
