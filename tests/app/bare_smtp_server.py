"""An SMTP server that offers a login but no STARTTLS, written on a bare socket so that it answers
whatever comes, for the mail tests (Debian's /usr/bin/python3).

Writes every line it receives to LOG. Prints its port on the first line of standard output and
serves one connection at a time until it is ended.

  bare_smtp_server.py LOG
"""
import socket
import sys


def serve(connection, log):
    reader = connection.makefile("rb")
    connection.sendall(b"220 raw ESMTP\r\n")
    in_data = False
    for line in reader:
        log.write(line)
        log.flush()
        command = line.strip().upper()
        if in_data:
            if command == b".":
                in_data = False
                connection.sendall(b"250 OK\r\n")
        elif command.startswith(b"EHLO"):
            connection.sendall(b"250-raw\r\n250 AUTH PLAIN LOGIN\r\n")
        elif command.startswith(b"AUTH"):
            connection.sendall(b"235 Authentication successful\r\n")
        elif command == b"DATA":
            in_data = True
            connection.sendall(b"354 Go ahead\r\n")
        elif command == b"QUIT":
            connection.sendall(b"221 Bye\r\n")
            break
        else:
            connection.sendall(b"250 OK\r\n")
    connection.close()


def main():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    print(listener.getsockname()[1], flush=True)
    with open(sys.argv[1], "ab") as log:
        while True:
            connection, _ = listener.accept()
            serve(connection, log)


if __name__ == "__main__":
    main()
