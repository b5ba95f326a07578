#!/usr/bin/env python3
"""Peak memory of the program opening a large document named on its command
line: a textual (.vnt) and a rich-text (.vng) document are written to a
temporary folder, the program is started offscreen on each, and once its
peak resident size (VmHWM) has stopped growing for two seconds it is read and
the program is stopped. Prints the peak beside the file size and the ratio.
The program with a 1-byte document is the reference of the same run: what the
document adds above it, per byte of file, is held against the target (the
empty program alone, about 37 MB, is already more than 20 times a 1 MB file).

    python3 bench/open_memory.py [build/vorn] [MB]
"""
import os
import signal
import subprocess
import sys
import tempfile
import time


def textual(size):
    line = b"Line of text with \x0bBbold\x0bB words, " * 2 + b"\r\n"
    return (line * (size // len(line) + 1))[:size]


def rich(size):
    head = b"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 VORN;}}\\f0\\fs20 "
    para = b"Some words in {\\b bold} and {\\i italic} text.\\par\r\n"
    body = para * ((size - len(head)) // len(para))
    return head + body + b"}"


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(program, path, settle=2.0, limit=120.0):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as home:
        env["HOME"] = home
        env["XDG_CONFIG_HOME"] = home
        p = subprocess.Popen([program, path], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        try:
            start = time.time()
            last, since = -1, time.time()
            while time.time() - start < limit and p.poll() is None:
                now = peak_kib(p.pid)
                if now != last:
                    last, since = now, time.time()
                elif time.time() - since >= settle:
                    break
                time.sleep(0.1)
            return last
        finally:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/vorn"
    mb = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as folder:
        empty = os.path.join(folder, "empty.vnt")
        open(empty, "wb").write(b"x")
        base = measure(program, empty)
        print(f"program with a 1-byte document: {base / 1024:.1f} MB peak")
        for name, make, size, target in (("big.vnt", textual, mb << 20, 8),
                                         ("big.vng", rich, (mb << 20) // 10, 20)):
            path = os.path.join(folder, name)
            data = make(size)
            open(path, "wb").write(data)
            peak = measure(program, path)
            grown = peak - base
            above = grown * 1024 / len(data)
            print(f"{name}: file {len(data) / 1048576:.1f} MB, peak {peak / 1024:.1f} MB "
                  f"(ratio {peak * 1024 / len(data):.1f}, {above:.1f} above "
                  f"the empty document; target {target}: "
                  f"{'met' if above <= target else 'NOT MET'})")


if __name__ == "__main__":
    main()
