"""An SMTP server over TLS from the first byte on 127.0.0.1, made of Debian's aiosmtpd.

Arguments: certificate file, key file, the one user name and password it accepts with a login.
Prints "port <n>" once it listens, then one JSON line per message it accepted. Exits with
status 3 when aiosmtpd is missing.
"""

import asyncio
import base64
import json
import logging
import ssl
import sys
import warnings

try:
    from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword
except ImportError:
    sys.exit(3)


class Recorder:
    async def handle_DATA(self, server, session, envelope):
        print(json.dumps({
            "login": session.auth_data.login.decode() if session.auth_data else None,
            "mailFrom": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "message": base64.b64encode(envelope.original_content).decode(),
        }), flush=True)
        return "250 2.0.0 queued"


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        accepted = (isinstance(auth_data, LoginPassword)
                    and auth_data.login == user and auth_data.password == password)
        return AuthResult(success=accepted, handled=False, auth_data=auth_data)
    return check


# aiosmtpd sees only STARTTLS as TLS: with TLS from the first byte, it must not require it for
# AUTH, and need not warn that it does not.
warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")
logging.getLogger("mail.log").setLevel(logging.ERROR)


async def serve(certificate, key, user, password):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Recorder(), hostname="aiosmtpd-test", auth_required=True,
                     auth_require_tls=False, authenticator=authenticator(user, password)),
        "127.0.0.1", 0, ssl=context)
    print("port", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(serve(sys.argv[1], sys.argv[2], sys.argv[3].encode(), sys.argv[4].encode()))
