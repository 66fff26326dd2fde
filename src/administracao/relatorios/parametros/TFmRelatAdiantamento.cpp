#include "relatorios/parametros/TFmRelatAdiantamento.h"

#include "Clock.h"
#include "DataSet.h"
#include "Messages.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TRelAdiantamentos.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A lookup whose chosen row gives the name shown and the key kept.
bool escolhe(QWidget *pai, const QString &titulo, const QString &colunas, const QString &tabela, const QString &campos,
             const QString &chave, QLineEdit *nome, int &id)
{
    TfmPesquisa pesquisa(pai);
    pesquisa.MontaPesquisa(colunas, tabela, campos);
    pesquisa.lbDescricao->setText(titulo);
    if (pesquisa.exec() != QDialog::Accepted)
        return false;
    id = pesquisa.qyPesquisa->value(chave).toInt();
    nome->setText(pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
    return true;
}

QWidget *linhaDeEscolha(QWidget *pai, QLineEdit *nome, QPushButton *botao)
{
    auto *grupo = new QWidget(pai);
    auto *l = new QHBoxLayout(grupo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(nome, 1);
    l->addWidget(botao);
    return grupo;
}
} // namespace

TFmRelatAdiantamento::TFmRelatAdiantamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmRelatAdiantamento"));
    setWindowTitle(QStringLiteral("Vesquim"));
    lbDescricao = new QLabel(QStringLiteral("Relatório de Adiantamentos"), this);
    QFont fonte = lbDescricao->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    lbDescricao->setFont(fonte);

    auto *periodo = new QGroupBox(QStringLiteral("Periodo"), this);
    DataIni = new QDateEdit(Clock::today().addDays(-7), periodo);
    DataFim = new QDateEdit(Clock::today(), periodo);
    auto *gradePeriodo = new QGridLayout(periodo);
    for (QDateEdit *d : {DataIni, DataFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    gradePeriodo->addWidget(new QLabel(QStringLiteral("Data Inicial"), periodo), 0, 0);
    gradePeriodo->addWidget(DataIni, 0, 1);
    gradePeriodo->addWidget(new QLabel(QStringLiteral("Data Final"), periodo), 0, 2);
    gradePeriodo->addWidget(DataFim, 0, 3);

    auto caixaComBotao = [this](QLineEdit *&caixa, QPushButton *&botao, const char *nome) {
        caixa = new QLineEdit(this);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setReadOnly(true);
        caixa->setToolTip(QStringLiteral("Duplo clique para limpar"));
        caixa->installEventFilter(this);
        botao = new QPushButton(QStringLiteral("..."), this);
        botao->setAutoDefault(false);
        botao->setMaximumWidth(32);
    };
    caixaComBotao(edHospede, btHospede, "edHospede");
    caixaComBotao(EdQuarto, btQuarto, "EdQuarto");
    auto *hospede = new QGroupBox(QStringLiteral("Hóspede"), this);
    (new QVBoxLayout(hospede))->addWidget(linhaDeEscolha(hospede, edHospede, btHospede));
    auto *quarto = new QGroupBox(QStringLiteral("Quarto"), this);
    (new QVBoxLayout(quarto))->addWidget(linhaDeEscolha(quarto, EdQuarto, btQuarto));
    connect(btHospede, &QPushButton::clicked, this, [this] {
        escolhe(this, lbDescricao->text(), QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"),
                QStringLiteral("hospede"), QStringLiteral("nome,documento"), QStringLiteral("idhospede"), edHospede, IdHospede);
    });
    connect(btQuarto, &QPushButton::clicked, this, [this] {
        escolhe(this, lbDescricao->text(), QStringLiteral("idquarto:idquarto:N,nome:Nome:S,descricao:Descricao:S"),
                QStringLiteral("quarto"), QStringLiteral("nome,descricao"), QStringLiteral("idquarto"), EdQuarto, IdQuarto);
    });

    Button2 = new QPushButton(QStringLiteral("&Visualiza"), this);
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    connect(Button2, &QPushButton::clicked, this, &TFmRelatAdiantamento::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbDescricao);
    layout->addWidget(periodo);
    layout->addWidget(hospede);
    layout->addWidget(quarto);
    layout->addLayout(botoes);
    setMinimumWidth(460);
}

bool TFmRelatAdiantamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == edHospede || objeto == EdQuarto)) {
        static_cast<QLineEdit *>(objeto)->clear();
        (objeto == edHospede ? IdHospede : IdQuarto) = 0;
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFmRelatAdiantamento::Button2Click()
{
    // The whole last day counts: an advance taken in its afternoon is in the period.
    const PeriodoRelatorio periodo{DataIni->date(), DataFim->date(), DataIni->date().toString(QStringLiteral("dd/MM/yy")),
                                   DataFim->date().toString(QStringLiteral("dd/MM/yy"))};
    QStringList sql{QStringLiteral("Select Adia.Login, Adia.observacoes, Adia.valoradiantamento as valor,"),
                    QStringLiteral(" Adia.dataadiantamento as data, Tpag.descricao as Pagamento, Hosp.Nome as Hospede, Quar.nome as Quarto"),
                    QStringLiteral("From adiantamento Adia"),
                    QStringLiteral("left join formapagamento Tpag on Adia.tipopagamento = Tpag.idformapag"),
                    QStringLiteral("left join hospede Hosp on Adia.idhospede = Hosp.idhospede"),
                    QStringLiteral("left join quarto Quar on Adia.idquarto = Quar.idquarto"),
                    QStringLiteral("Where Adia.dataadiantamento >= :pini and Adia.dataadiantamento < :pfim")};
    QVariantMap parametros = periodo.parametros();
    if (IdQuarto > 0) {
        sql << QStringLiteral(" and Adia.idquarto = :pidquarto");
        parametros.insert(QStringLiteral("pidquarto"), IdQuarto);
    }
    if (IdHospede > 0) {
        sql << QStringLiteral(" and Adia.idhospede = :pidhospede");
        parametros.insert(QStringLiteral("pidhospede"), IdHospede);
    }
    sql << QStringLiteral("order by Adia.dataadiantamento");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    if (dmzDados->qySQL->isEmpty()) {
        Messages::information(QStringLiteral("Não Ha Adiantamentos Neste Periodo"));
        return;
    }
    TRelAdiantamentos layout;
    layout.qrPeriodo->setText(QStringLiteral("De %1 Ate %2").arg(periodo.textoIni, periodo.textoFim));
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
