/*
 * Builds the period, guest and room controls shared by two report dialogs, and turns the chosen
 * keys into optional SQL conditions.
 */
#include "relatorios/parametros/DialogoHospedeQuarto.h"

DialogoHospedeQuarto::DialogoHospedeQuarto(QWidget *parent, const QString &nomeObjeto, const QString &titulo,
                                           const Aparencia &a)
    : DialogoParametros(parent, nomeObjeto, titulo)
{
    // The period is made first and shows on top, because novoGrupo stacks groups in call order:
    // period, guest, room.
    periodo = novoPeriodo(a.tituloPeriodo, a.diasAntes, a.rotuloIni, a.rotuloFim, a.nomeIni, a.nomeFim);
    DataIni = periodo.ini;
    DataFim = periodo.fim;
    edHospede = novaEscolha(novoGrupo(QStringLiteral("Hóspede")), QStringLiteral("edHospede"), Pesquisas::hospedes(),
                            IdHospede, &btHospede);
    EdQuarto = novaEscolha(novoGrupo(QStringLiteral("Quarto")), a.nomeQuarto, Pesquisas::quartos(), IdQuarto, &btQuarto);
}

void DialogoHospedeQuarto::limita(QStringList &sql, QVariantMap &parametros, const QString &colunaHospede,
                                  const QString &colunaQuarto) const
{
    // A key of 0 means no choice, so that column adds nothing; e.g. IdHospede 12 and IdQuarto 0
    // append " and <colunaHospede> = :pidhospede" with pidhospede 12, and no room condition.
    for (const auto &[coluna, chave, parametro] : {std::tuple{colunaHospede, IdHospede, QStringLiteral("pidhospede")},
                                                   std::tuple{colunaQuarto, IdQuarto, QStringLiteral("pidquarto")}})
        if (chave > 0) {
            sql << QStringLiteral(" and %1 = :%2").arg(coluna, parametro);
            parametros.insert(parametro, chave);
        }
}
