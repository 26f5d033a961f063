#!/usr/bin/env bash
# A real network folder on this computer for the tests: a Samba share served
# by smbd on 127.0.0.1 and mounted through FUSE (smbnetfs), or a folder
# served by sshd on 127.0.0.1 and mounted through FUSE (sshfs). Everything
# lives in the folder DIR; nothing of the computer's own Samba or SSH is used.
#   networkshare.sh samba-up DIR     prints the mounted share's path
#   networkshare.sh sshfs-up DIR     prints the mounted folder's path
#   networkshare.sh server-stop DIR  the server goes away, the mount stays
#   networkshare.sh server-start DIR the server comes back
#   networkshare.sh down DIR         unmounts and stops everything
# Exits with 77 (skipped) where this computer cannot do it: no FUSE, not
# root, the programs missing, port 445 taken.
set -euo pipefail

skip() { echo "SKIP: $*" >&2; exit 77; }

command=$1
dir=$(cd "$2" && pwd)

needs() {
    [ -e /dev/fuse ] || skip "no /dev/fuse: FUSE is not available here"
    command -v fusermount >/dev/null || command -v fusermount3 >/dev/null || skip "fusermount missing"
    [ "$(id -u)" = 0 ] || skip "the server needs root for its port and accounts"
    for program in "$@"; do
        command -v "$program" >/dev/null || [ -x "/usr/sbin/$program" ] ||
            skip "$program missing (tools/setup.sh --with-tests installs it)"
    done
}

unmount() {
    fusermount -u -z "$1" 2>/dev/null || fusermount3 -u -z "$1" 2>/dev/null || true
}

# Waits up to ten seconds until $1 can be listed.
wait_listable() {
    for _ in $(seq 1 100); do
        ls "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

samba_up() {
    needs smbd smbnetfs
    if (exec 3<>/dev/tcp/127.0.0.1/445) 2>/dev/null; then
        skip "port 445 on 127.0.0.1 is taken"
    fi
    mkdir -p "$dir"/samba/{share,state,private,lock,cache,run,log} "$dir/home/.smb" "$dir/mnt"
    chmod 1777 "$dir/samba/share"
    cat >"$dir/samba/smb.conf" <<EOF
[global]
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  state directory = $dir/samba/state
  private dir = $dir/samba/private
  lock directory = $dir/samba/lock
  cache directory = $dir/samba/cache
  pid directory = $dir/samba/run
  ncalrpc dir = $dir/samba/run/ncalrpc
  log file = $dir/samba/log/%m
  server role = standalone server
  map to guest = Bad User
  guest account = nobody
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
  server min protocol = SMB2
[schule]
  path = $dir/samba/share
  read only = no
  guest ok = yes
  force user = root
EOF
    # libsmbclient and smbnetfs read their settings from the home folder.
    printf '[global]\n  client min protocol = SMB2\n' >"$dir/home/.smb/smb.conf"
    printf 'auth "guest" ""\nsmb_query_browsers false\nshow_hidden_hosts true\n' \
        >"$dir/home/.smb/smbnetfs.conf"
    chmod 600 "$dir/home/.smb/"*
    echo samba >"$dir/kind"
    server_start
    HOME=$dir/home smbnetfs "$dir/mnt" -o allow_other
    local share=$dir/mnt/127.0.0.1/schule
    wait_listable "$share" || { down; skip "the share did not appear at $share"; }
    echo "$share"
}

sshfs_up() {
    needs sshd sshfs ssh-keygen
    mkdir -p "$dir/ssh" "$dir/served" "$dir/mnt"
    ssh-keygen -q -t ed25519 -N '' -f "$dir/ssh/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$dir/ssh/client_key"
    cp "$dir/ssh/client_key.pub" "$dir/ssh/authorized_keys"
    chmod 700 "$dir/ssh"
    # A free port of the loopback: the kernel's choice for a socket bound to 0.
    local port
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    cat >"$dir/ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $dir/ssh/host_key
AuthorizedKeysFile $dir/ssh/authorized_keys
PidFile $dir/ssh/sshd.pid
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOF
    echo "$port" >"$dir/ssh/port"
    echo sshfs >"$dir/kind"
    mkdir -p /run/sshd
    server_start
    local tries
    for tries in $(seq 1 50); do
        sshfs -p "$port" -o IdentityFile="$dir/ssh/client_key",StrictHostKeyChecking=no \
            -o UserKnownHostsFile=/dev/null,LogLevel=ERROR,allow_other,reconnect \
            "root@127.0.0.1:$dir/served" "$dir/mnt" 2>/dev/null && break
        sleep 0.1
    done
    [ "$tries" -lt 50 ] || { down; skip "sshfs could not mount 127.0.0.1:$port"; }
    wait_listable "$dir/mnt" || { down; skip "the sshfs folder did not appear"; }
    echo "$dir/mnt"
}

server_start() {
    case $(cat "$dir/kind") in
        samba) smbd -s "$dir/samba/smb.conf" -D ;;
        sshfs) /usr/sbin/sshd -f "$dir/ssh/sshd_config" ;;
    esac
    # Up once it takes connections.
    local port=445
    [ "$(cat "$dir/kind")" = sshfs ] && port=$(cat "$dir/ssh/port")
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.1
    done
    echo "the server did not start" >&2
    return 1
}

server_stop() {
    local pidfile
    case $(cat "$dir/kind") in
        samba) pidfile=$dir/samba/run/smbd.pid ;;
        sshfs) pidfile=$dir/ssh/sshd.pid ;;
    esac
    [ -s "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    # The listener and every connection it forked.
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$pidfile"
}

down() {
    unmount "$dir/mnt"
    [ -f "$dir/kind" ] && server_stop
    true
}

case $command in
    samba-up) samba_up ;;
    sshfs-up) sshfs_up ;;
    server-stop) server_stop ;;
    server-start) server_start ;;
    down) down ;;
    *) echo "usage: networkshare.sh samba-up|sshfs-up|server-stop|server-start|down DIR" >&2; exit 2 ;;
esac
