#!/usr/bin/python3
"""FTP server for the FTP client tests: serves ROOT on 127.0.0.1 at a free port for one user,
prints the port on the first line of standard output, and exits when standard input closes.

Any file whose name starts with "cut" is served with its data connection dropped after its
first 8192 bytes (the server then answers 426), while SIZE still reports the whole size. Any
file whose name starts with "stall" sends its first 8192 bytes and then nothing more: the server
stops answering."""
import logging
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

CUT_AFTER = 8192


class CutFile:
    def __init__(self, file, stall):
        self.file = file
        self.stall = stall
        self.sent = 0
        self.name = file.name
        self.closed = False

    def read(self, size):
        if self.sent >= CUT_AFTER and self.stall:
            time.sleep(3600)  # until the tests end and close standard input
        if self.sent >= CUT_AFTER:
            raise OSError("connection dropped by the test server")
        data = self.file.read(min(size, CUT_AFTER - self.sent))
        self.sent += len(data)
        return data

    def seek(self, *args):
        return self.file.seek(*args)

    def close(self):
        self.closed = True
        self.file.close()


class CuttingFS(AbstractedFS):
    def open(self, filename, mode):
        file = super().open(filename, mode)
        name = os.path.basename(filename)
        if "r" in mode and name.startswith(("cut", "stall")):
            return CutFile(file, stall=name.startswith("stall"))
        return file


def main():
    root, user, password = sys.argv[1:4]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.abstracted_fs = CuttingFS
    handler.use_sendfile = False
    config_logging(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
