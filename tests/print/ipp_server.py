"""A print server with one printer that speaks just enough IPP to take a job.

Usage: ipp_server.py SOCKET LOG [MODE]
Listens on the unix socket SOCKET and answers CUPS-Get-Default and
Get-Printer-Attributes with the printer "velkar-test" (A4, its margins) and
Create-Job with job 77. What it does with the document depends on MODE:
  stall   (the default) Send-Document is heard and never answered, however
          long the client waits;
  refuse  Send-Document is answered with server-error-internal-error and the
          message "the printer's disk is full";
  hang-up every connection is closed as soon as its first request is in,
          with no answer.
Cancel-Job is answered at once. LOG gets "listening", then one line per
request: the operation's name, with the job's id for Send-Document and
Cancel-Job ("Cancel-Job 77"). Ends on SIGTERM.
"""
import socket
import struct
import sys
import threading

path, log_path = sys.argv[1], sys.argv[2]
mode = sys.argv[3] if len(sys.argv) > 3 else "stall"
log = open(log_path, "a", buffering=1)
log_lock = threading.Lock()
JOB_ID = 77
PRINTER = "velkar-test"
URI = f"ipp://localhost/printers/{PRINTER}"

OPERATIONS = {0x0002: "Print-Job", 0x0005: "Create-Job", 0x0006: "Send-Document", 0x0008: "Cancel-Job",
              0x000B: "Get-Printer-Attributes", 0x4001: "CUPS-Get-Default"}

# Value tags.
INTEGER, BOOLEAN, ENUM = 0x21, 0x22, 0x23
TEXT, NAME, KEYWORD, URI_TAG, CHARSET, LANGUAGE, MIME = 0x41, 0x42, 0x44, 0x45, 0x47, 0x48, 0x49
# Group tags.
OPERATION_GROUP, JOB_GROUP, END, PRINTER_GROUP = 0x01, 0x02, 0x03, 0x04


def say(line):
    with log_lock:
        log.write(line + "\n")


def attribute(tag, name, *values):
    out = b""
    for i, value in enumerate(values):
        if tag in (INTEGER, ENUM):
            data = struct.pack(">i", value)
        elif tag == BOOLEAN:
            data = bytes([1 if value else 0])
        else:
            data = value.encode()
        key = name.encode() if i == 0 else b""
        out += bytes([tag]) + struct.pack(">H", len(key)) + key + struct.pack(">H", len(data)) + data
    return out


def printer_attributes():
    margins = b"".join(attribute(INTEGER, f"media-{side}-margin-supported", 423)
                       for side in ("bottom", "left", "right", "top"))
    return (bytes([PRINTER_GROUP]) + attribute(NAME, "printer-name", PRINTER) +
            attribute(URI_TAG, "printer-uri-supported", URI) +
            attribute(KEYWORD, "uri-security-supported", "none") +
            attribute(KEYWORD, "uri-authentication-supported", "none") +
            attribute(ENUM, "printer-state", 3) + attribute(KEYWORD, "printer-state-reasons", "none") +
            attribute(BOOLEAN, "printer-is-accepting-jobs", True) +
            attribute(ENUM, "printer-type", 0x4) +
            attribute(ENUM, "operations-supported", *OPERATIONS) +
            attribute(MIME, "document-format-supported", "application/pdf") +
            attribute(KEYWORD, "media-default", "iso_a4_210x297mm") +
            attribute(KEYWORD, "media-supported", "iso_a4_210x297mm") + margins)


def response(status, request_id, groups=b"", message=None):
    operation = (bytes([OPERATION_GROUP]) + attribute(CHARSET, "attributes-charset", "utf-8") +
                 attribute(LANGUAGE, "attributes-natural-language", "en"))
    if message:
        operation += attribute(TEXT, "status-message", message)
    body = struct.pack(">BBHI", 2, 0, status, request_id) + operation + groups + bytes([END])
    return (b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: %d\r\n\r\n" % len(body)) + body


def parse_ipp(body):
    """The operation, the request id and the integer attributes of a request,
    or None while `body` does not hold its attributes yet."""
    if len(body) < 8:
        return None
    _, _, operation, request_id = struct.unpack(">BBHI", body[:8])
    at, integers, name = 8, {}, ""
    while at < len(body):
        tag = body[at]
        at += 1
        if tag == END:
            return operation, request_id, integers
        if tag < 0x10:
            continue
        if at + 2 > len(body):
            return None
        (length,) = struct.unpack(">H", body[at:at + 2])
        name = body[at + 2:at + 2 + length].decode() or name
        at += 2 + length
        if at + 2 > len(body):
            return None
        (length,) = struct.unpack(">H", body[at:at + 2])
        value = body[at + 2:at + 2 + length]
        at += 2 + length
        if tag == INTEGER and length == 4:
            integers[name] = struct.unpack(">i", value)[0]
    return None


class Reader:
    def __init__(self, connection):
        self.connection = connection
        self.buffer = b""

    def fill(self):
        data = self.connection.recv(65536)
        if not data:
            raise EOFError
        self.buffer += data

    def line(self):
        while b"\r\n" not in self.buffer:
            self.fill()
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line.decode("latin-1")

    def exactly(self, count):
        while len(self.buffer) < count:
            self.fill()
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    # The chunks of a chunked body, one by one.
    def chunks(self):
        while True:
            size = int(self.line().split(";")[0], 16)
            if size == 0:
                self.line()
                return
            yield self.exactly(size)
            self.line()


def serve(connection):
    reader = Reader(connection)
    try:
        while True:
            request_line = reader.line()
            if not request_line:
                continue
            headers = {}
            while (line := reader.line()):
                key, _, value = line.partition(":")
                headers[key.strip().lower()] = value.strip()
            chunked = headers.get("transfer-encoding", "").lower() == "chunked"
            if chunked:
                chunks = reader.chunks()
                body = b""
                # The attributes come first; the document after them is read
                # later, or never.
                while (request := parse_ipp(body)) is None:
                    body += next(chunks)
            else:
                chunks = iter(())
                request = parse_ipp(reader.exactly(int(headers.get("content-length", "0"))))
            operation, request_id, integers = request
            name = OPERATIONS.get(operation, f"operation-{operation:#06x}")
            if operation in (0x0006, 0x0008):
                name += f" {integers.get('job-id', '?')}"
            say(name)
            if mode == "hang-up":
                return
            if operation == 0x0006 and mode == "stall":
                if headers.get("expect", "").lower() == "100-continue":
                    connection.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
                for _ in chunks:
                    pass
                # The document is in; the answer never comes.
                while True:
                    reader.fill()
                    reader.buffer = b""
            for _ in chunks:
                pass
            if operation in (0x000B, 0x4001):
                answer = response(0, request_id, printer_attributes())
            elif operation == 0x0005:
                answer = response(0, request_id, bytes([JOB_GROUP]) + attribute(INTEGER, "job-id", JOB_ID) +
                                  attribute(URI_TAG, "job-uri", f"ipp://localhost/jobs/{JOB_ID}") +
                                  attribute(ENUM, "job-state", 3))
            elif operation == 0x0006:
                answer = response(0x0500, request_id, message="the printer's disk is full")
            elif operation == 0x0008:
                answer = response(0, request_id)
            else:
                answer = response(0x0501, request_id)
            connection.sendall(answer)
    except (EOFError, StopIteration, ConnectionError):
        pass
    finally:
        connection.close()


listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
listener.listen(8)
say("listening")
while True:
    client, _ = listener.accept()
    threading.Thread(target=serve, args=(client,), daemon=True).start()
