#pragma once

#include <QString>
#include <vector>

// The rights of a user as the users window shows them: the group box, the caption of the
// check box and the permisso column it ticks ("S") or clears ("N").
struct DireitoUsuario {
    QString grupo;
    QString legenda;
    QString coluna;
};

const std::vector<DireitoUsuario> &DireitosUsuario();

// The house's word for a room as a caption: first character upper case, then up to 30 more in
// lower case.
QString LegendaQuarto(const QString &descricaoQuarto);
