"""A print server that takes every connection and never answers.

Usage: silent_server.py SOCKET LOG
Listens on the unix socket SOCKET; writes "listening" to LOG once it does,
then "accepted N", "asked N" (the client sent its first bytes) and "closed N"
(the client closed connection N) as they happen. Ends on SIGTERM.
"""
import os
import selectors
import socket
import sys

path, log_path = sys.argv[1], sys.argv[2]
log = open(log_path, "a", buffering=1)
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
listener.listen(8)
selector = selectors.DefaultSelector()
selector.register(listener, selectors.EVENT_READ)
log.write("listening\n")
count = 0
asked = set()
while True:
    for key, _ in selector.select():
        if key.fileobj is listener:
            connection, _ = listener.accept()
            count += 1
            selector.register(connection, selectors.EVENT_READ, count)
            log.write(f"accepted {count}\n")
            continue
        number = key.data
        if key.fileobj.recv(65536):
            if number not in asked:
                asked.add(number)
                log.write(f"asked {number}\n")
        else:
            selector.unregister(key.fileobj)
            key.fileobj.close()
            log.write(f"closed {number}\n")
