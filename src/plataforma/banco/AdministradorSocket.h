#pragma once

#include <QString>

// The administrator of a server reached over its socket: the account of this system user's name,
// let in by the socket's peer (unix_socket). MariaDB's root for the system's root, as Debian's
// server and the project's own make it; an account of the same name for anyone else, made by the
// project's scripts for whoever made the server.
QString administradorDoSocket();
