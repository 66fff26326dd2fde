/*
 * Builds the panel of one account: a title, a grid bound to the DataSet of its lines, the Consumo,
 * taxa and Total labels, the EntradaConsumo group, and a footer row that grupoNome and botao fill
 * after construction. Its actions work on the member conta and do nothing while its id is 0.
 * Writes go through LancamentoRestaurante, and refusals are shown with AcoesConta::MostraRecusa.
 * After a line is written, the entry is cleared and the DataSet is refreshed, so the grid shows
 * the rows as the server holds them.
 */
#include "consumo/PainelConta.h"
#include "UndecidedOperation.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "consumo/AcoesConta.h"
#include "consumo/EntradaConsumo.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The three totals share this bold style; each keeps its own object name.
QLabel *rotuloTotal(const QString &nome, QWidget *pai)
{
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    return rotulo;
}

} // namespace

PainelConta::PainelConta(const Nomes &nomes, DataSet *linhas, const EntradaConsumo::Regras &regras, QWidget *parent)
    : QWidget(parent), m_linhas(linhas), m_rotuloTaxa(nomes.rotuloTaxa), m_separador(nomes.separador)
{
    setObjectName(nomes.painel);
    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName(nomes.titulo);
    lbTitulo->setAlignment(Qt::AlignCenter);
    lbTitulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #000080;"));
    grade = GradesRestaurante::nova(nomes.grade, this);
    DataSetModel::attach(grade, linhas,
                         {{QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                          GradesRestaurante::colunaQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade")),
                          GradesRestaurante::dinheiro(QStringLiteral("VTotal"), QStringLiteral("Total")),
                          {QStringLiteral("obs"), QStringLiteral("Obs")}});
    // Widens the first column, the description.
    grade->horizontalHeader()->resizeSection(0, 260);
    lbConsumo = rotuloTotal(nomes.consumo, this);
    lbTaxa = rotuloTotal(nomes.taxa, this);
    lbTotal = rotuloTotal(nomes.total, this);
    // Invalid values are shown as 0, so the labels read zero before any account is loaded.
    escreveTotais({}, {}, {});
    auto *totais = new QHBoxLayout;
    totais->addWidget(lbConsumo);
    totais->addStretch();
    totais->addWidget(lbTaxa);
    totais->addStretch();
    totais->addWidget(lbTotal);
    Consumo = new EntradaConsumo(QStringLiteral("Módulo Restaurante"), regras, this);
    rodape = new QHBoxLayout;
    auto *corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(lbTitulo);
    corpo->addWidget(grade, 1);
    corpo->addLayout(totais);
    corpo->addWidget(Consumo);
    corpo->addLayout(rodape);

    acCancelarItem = new QAction(QStringLiteral("Cancelar Item"), this);
    acCancelarItem->setObjectName(nomes.acaoCancelarItem);
    auto *menu = new QMenu(grade);
    menu->setObjectName(nomes.menuCancelarItem);
    menu->addAction(acCancelarItem);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is in viewport coordinates, so it is mapped from the
    // viewport rather than from the grid.
    connect(grade, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint &p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
}

// Adds a group to the footer with a read-only field and a "..." button, stretched by 1. It needs
// rodape, so it can only be called after the constructor. The button is handed back through botao
// only when a pointer is given.
QLineEdit *PainelConta::grupoNome(const QString &titulo, const QString &nomeCampo, const QString &nomeBotao, QPushButton **botao)
{
    auto *grupo = new QGroupBox(titulo, this);
    auto *campo = new QLineEdit(grupo);
    campo->setObjectName(nomeCampo);
    campo->setReadOnly(true);
    auto *reticencias = new QPushButton(QStringLiteral("..."), grupo);
    reticencias->setObjectName(nomeBotao);
    reticencias->setFixedWidth(28);
    // Without this, Enter in a field of the panel could press the button.
    reticencias->setAutoDefault(false);
    auto *linha = new QHBoxLayout(grupo);
    linha->addWidget(campo, 1);
    linha->addWidget(reticencias);
    rodape->addWidget(grupo, 1);
    if (botao)
        *botao = reticencias;
    return campo;
}

QPushButton *PainelConta::botao(const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    rodape->addWidget(b);
    return b;
}

// Each label reads its name, m_separador, then the amount in reais; an invalid value is written as
// 0.
void PainelConta::escreveTotais(const QVariant &consumo, const QVariant &taxa, const QVariant &total)
{
    auto texto = [this](const QString &rotulo, const QVariant &valor) {
        return rotulo + m_separador + GradesRestaurante::reais(valor.isValid() ? valor : QVariant(0));
    };
    lbConsumo->setText(texto(QStringLiteral("Consumo"), consumo));
    lbTaxa->setText(texto(m_rotuloTaxa, taxa));
    lbTotal->setText(texto(QStringLiteral("Total"), total));
}

bool PainelConta::lanca(const LancamentoRestaurante::Item &item)
{
    if (conta.id == 0)
        return false;
    DatabaseError erro;
    const LostCommit::MadeIn feito(this, QStringLiteral("A gravação do item na conta"));
    if (!LancamentoRestaurante::LancaItem(conta, item, &erro)) {
        // On failure, LostCommit::readAgainIfEarlierWritten is given a refresh of the lines before
        // the refusal is shown.
        LostCommit::readAgainIfEarlierWritten(erro, [this] { m_linhas->refresh(); });
        AcoesConta::MostraRecusa(erro);
        return false;
    }
    Consumo->limpa();
    (item.idPrato != 0 ? Consumo->EdCodPrato : Consumo->EdCodItem)->setFocus();
    m_linhas->refresh();
    return true;
}

bool PainelConta::escolheGarcon()
{
    if (conta.id == 0)
        return false;
    // The account is copied before the modal search, so the waiter goes to the account shown when
    // the search opened.
    const LancamentoRestaurante::Conta alvo = conta;
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idgarcon:Codigo:S,Nome:Nome:S"), QStringLiteral("garcon"), QStringLiteral("Nome"));
    pesquisa.lbDescricao->setText(QStringLiteral("Pesquisa De Garçon"));
    // A cancelled search or an empty or closed result returns false with nothing written.
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.qyPesquisa->isOpen() || pesquisa.qyPesquisa->isEmpty())
        return false;
    // True only when MostraRecusa reports no refusal.
    return !AcoesConta::MostraRecusa(LancamentoRestaurante::DefineGarcon(alvo, pesquisa.qyPesquisa->field(QStringLiteral("idgarcon")).asInteger()));
}

std::optional<Money> PainelConta::consumo() const
{
    // With no account loaded, returns nothing and shows no message.
    if (conta.id == 0)
        return std::nullopt;
    DatabaseError erro;
    const auto soma = LancamentoRestaurante::Consumo(conta, &erro);
    if (!soma)
        AcoesConta::MostraRecusa(erro);
    return soma;
}
