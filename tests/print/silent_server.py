"""A print server, or a name server, that takes every request and never answers.

Usage: silent_server.py unix SOCKET LOG   a print server on the unix socket SOCKET
       silent_server.py tcp LOG           a print server on 127.0.0.1, any free port
       silent_server.py dns LOG           a name server on 127.0.0.1, UDP and TCP port 53

Writes to LOG "listening" (with tcp: "listening PORT") once it listens, then
"accepted N", "asked N" (the client sent its first bytes: a request, a TLS
hello, a name query) and "closed N" (the client closed connection N) as they
happen. Ends on SIGTERM.
"""
import selectors
import socket
import sys

mode, *rest = sys.argv[1:]
log = open(rest[-1], "a", buffering=1)
selector = selectors.DefaultSelector()
listeners = []
if mode == "unix":
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(rest[0])
    listeners.append(listener)
elif mode == "tcp":
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listeners.append(listener)
elif mode == "dns":
    tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    tcp.bind(("127.0.0.1", 53))
    listeners.append(tcp)
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind(("127.0.0.1", 53))
    selector.register(udp, selectors.EVENT_READ, "udp")
else:
    sys.exit(f"unknown mode {mode}")
for listener in listeners:
    listener.listen(8)
    selector.register(listener, selectors.EVENT_READ, "listener")
port = f" {listeners[0].getsockname()[1]}" if mode == "tcp" else ""
log.write(f"listening{port}\n")

count = 0
asked = set()
while True:
    for key, _ in selector.select():
        if key.data == "listener":
            connection, _ = key.fileobj.accept()
            count += 1
            selector.register(connection, selectors.EVENT_READ, count)
            log.write(f"accepted {count}\n")
        elif key.data == "udp":
            # Each query is heard and dropped: the resolver waits out its
            # timeout and tries again.
            key.fileobj.recvfrom(65536)
            log.write("asked dns\n")
        else:
            number = key.data
            if key.fileobj.recv(65536):
                if number not in asked:
                    asked.add(number)
                    log.write(f"asked {number}\n")
            else:
                selector.unregister(key.fileobj)
                key.fileobj.close()
                log.write(f"closed {number}\n")
