/*
 * Dialog of the rooms report. A five-choice state group and a price class combo narrow the rooms
 * that one query lists with their current client and note. The combo is filled from the distinct
 * non-empty descriptions in precosimples. executa maps the chosen state through situacoes and adds
 * only the filters that actually narrow the list. It then opens the query on the shared qySQL and
 * previews TfmRelQuartq, with the title built from dmzDados->DescricaoQuarto.
 */
#include "relatorios/parametros/TfmRelQuarto.h"

#include "Clock.h"
#include "DataSet.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TfmRelQuartq.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The state each choice of rgSituacao stands for; "Todos" has none.
constexpr const char *situacoes[] = {"D", "O", "A", "R"};
} // namespace

TfmRelQuarto::TfmRelQuarto(QWidget *parent)
    : DialogoParametros(parent, QStringLiteral("fmRelQuarto"), QStringLiteral("Relatório"))
{
    QGroupBox *situacao = novoGrupo(QStringLiteral("Escolha a situação"));
    situacao->setObjectName(QStringLiteral("rgSituacao"));
    // The group is parented to the dialog, which owns it; the buttons themselves sit in the
    // "situacao" box.
    rgSituacao = new QButtonGroup(this);
    auto *grade = new QGridLayout(situacao);
    const QStringList textos{QStringLiteral("Desocupado"), QStringLiteral("Ocupado"), QStringLiteral("Arrumando"),
                             QStringLiteral("Reservado"), QStringLiteral("Todos")};
    for (int i = 0; i < textos.size(); ++i) {
        auto *opcao = new QRadioButton(textos[i], situacao);
        rgSituacao->addButton(opcao, i);
        // Fills a three-row grid column by column: ids 0 to 2 go in the first column, 3 and 4 in
        // the second.
        grade->addWidget(opcao, i % 3, i / 3);
    }
    rgSituacao->button(4)->setChecked(true);

    QGroupBox *classificacao = novoGrupo(QStringLiteral("Classificação"));
    cbClassificacao = new QComboBox(classificacao);
    cbClassificacao->setObjectName(QStringLiteral("cbClassificacao"));
    (new QVBoxLayout(classificacao))->addWidget(cbClassificacao);
    cbClassificacao->addItem(QStringLiteral("TODOS"));
    DataSet classes(dmzDados->database(),
                    QStringLiteral("select distinct descricao from precosimples where descricao <> '' order by descricao"));
    if (classes.open())
        for (int linha = 0; linha < classes.recordCount(); ++linha)
            cbClassificacao->addItem(classes.valueAt(linha, 0).toString());
    cbClassificacao->setCurrentIndex(0);
}

// If a room has several open stays, the subquery takes the one with the highest cnthospedagem. For
// a free room, dataini and datafim come out null, so its dates print blank.
void TfmRelQuarto::executa()
{
    // One statement: an occupied room's client is the guest of its open stay, a reserved one's
    // the guest of its next reservation not cancelled (none: both empty).
    QStringList sql{
        QStringLiteral("select q.idquarto, q.nome, q.ramal, q.situacao, p.descricao,"),
        QStringLiteral(" case q.situacao when 'A' then 'ARRUMANDO' when 'D' then 'DESOCUPADO' when 'O' then 'OCUPADO'"),
        QStringLiteral("  when 'R' then 'RESERVADO' end as textosituacao,"),
        QStringLiteral(" if(q.situacao = 'D', null, q.dataini) as dataini, if(q.situacao = 'D', null, q.datafim) as datafim,"),
        QStringLiteral(" case q.situacao when 'O' then ho.nome when 'R' then hr.nome end as cliente,"),
        QStringLiteral(" case q.situacao when 'O' then h.observacao when 'R' then r.obs end as obs"),
        QStringLiteral("from quarto q inner join precosimples p on p.idprecosimples = q.idprecosimples"),
        QStringLiteral("left join hospedagem h on q.situacao = 'O' and h.cnthospedagem ="),
        QStringLiteral(" (select u.cnthospedagem from hospedagem u where u.idquarto = q.idquarto and u.status = 'A'"),
        QStringLiteral("  order by u.cnthospedagem desc limit 1)"),
        QStringLiteral("left join hospede ho on ho.idhospede = h.idhospede"),
        QStringLiteral("left join reserva r on q.situacao = 'R' and r.idreserva ="),
        QStringLiteral(" (select n.idreserva from reserva n where n.idquarto = q.idquarto and n.dtcancela is null"),
        QStringLiteral("  and n.dtchegada >= :phoje order by n.dtchegada, n.idreserva limit 1)"),
        QStringLiteral("left join hospede hr on hr.idhospede = r.idhospede"),
        QStringLiteral("where 1 = 1")};
    // Today's date is always bound. The reservation subquery uses it to take the earliest arrival
    // from today onward, so past reservations never name a reserved room's client.
    QVariantMap parametros{{QStringLiteral("phoje"), Clock::today()}};
    if (const int escolha = rgSituacao->checkedId(); escolha >= 0 && escolha < 4) {
        sql << QStringLiteral(" and q.situacao = :psituacao");
        parametros.insert(QStringLiteral("psituacao"), QString::fromLatin1(situacoes[escolha]));
    }
    if (cbClassificacao->currentIndex() > 0) {
        sql << QStringLiteral(" and p.descricao = :pdescricao");
        // The item's text, not its index, is matched against p.descricao.
        parametros.insert(QStringLiteral("pdescricao"), cbClassificacao->currentText());
    }
    // Rooms are listed in key order, not name order.
    sql << QStringLiteral("order by q.idquarto");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros)
        || AvisaSeVazio(*dmzDados->qySQL, QStringLiteral("Não há registros cadastrados!")))
        return;
    TfmRelQuartq layout;
    // Example: if DescricaoQuarto is "Quarto", the title reads "Relatório de quarto".
    layout.QRLabel1->setText(QStringLiteral("Relatório de ") + dmzDados->DescricaoQuarto.toLower());
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
