/*
 * Dialog that posts stock entries and exits for one product at a time. escolheProduto fills
 * m_idEstoque and shows the current quantity, and a double click on the product clears both. For
 * an entry, preencheNotas fills the invoice combo and notaEscolhida turns its text into an invoice
 * id. Button3Click checks the fields in a fixed order, asks for confirmation before an exit that
 * would make the stock negative, and hands a Lancamento to LancamentoEstoque::Lanca. It then shows
 * the quantity that comes back and clears the fields for the next posting.
 */
#include "estoque/TfmLogEstoque.h"

#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "Messages.h"
#include "ReportFormat.h"
#include "Sql.h"
#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/TfmPesquisa.h"
#include "estoque/LancamentoEstoque.h"
#include "estoque/TfmNotaFiscal.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// This format matches the 99/99/9999 mask of both date edits.
const QString formatoData = QStringLiteral("dd/MM/yyyy");
const QString rotuloQuantidade = QStringLiteral("Quantidade no estoque:  ");

QLineEdit *novaData(QWidget *pai, const QString &nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setInputMask(QStringLiteral("99/99/9999;_"));
    caixa->setMaximumWidth(110);
    return caixa;
}

// QDate::fromString gives an invalid date for any text that is not a full, valid dd/MM/yyyy date,
// and the callers treat that as a missing date.
QDate leData(const QLineEdit *caixa) { return QDate::fromString(caixa->text(), formatoData); }

// Tells the user and moves the focus; the click ends there.
void recusa(const QString &texto, QWidget *foco, const QString &titulo = QStringLiteral("Aviso"))
{
    // Callers write "return recusa(...)", so the warning, the focus move and the end of the click
    // happen together.
    Messages::warning(texto, titulo);
    if (foco)
        foco->setFocus();
}
}

TfmLogEstoque::TfmLogEstoque(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLogEstoque"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Lançamentos de estoque"));
    lbDescricao = cabecalho.lbDescricao;

    rgSituacao = new QGroupBox(QStringLiteral("Entrada/Saída"), this);
    rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
    rbEntrada = new QRadioButton(QStringLiteral("Entrada"), rgSituacao);
    rbEntrada->setObjectName(QStringLiteral("rbEntrada"));
    rbSaida = new QRadioButton(QStringLiteral("Saída"), rgSituacao);
    rbSaida->setObjectName(QStringLiteral("rbSaida"));
    // Entry is the default, so the invoice and expiry fields start enabled.
    rbEntrada->setChecked(true);
    auto *situacoes = new QHBoxLayout(rgSituacao);
    situacoes->addWidget(rbEntrada);
    situacoes->addWidget(rbSaida);
    situacoes->addStretch();
    // Only rbEntrada is connected. With two buttons in one group, its toggled signal fires on
    // every change between entry and exit.
    connect(rbEntrada, &QRadioButton::toggled, this, &TfmLogEstoque::mudaSituacao);

    edProduto = new QLineEdit(this);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setReadOnly(true);
    edProduto->setToolTip(QStringLiteral("Duplo clique para limpar"));
    // The filter watches this edit for a double click, which clears the chosen product.
    edProduto->installEventFilter(this);
    btProduto = new QToolButton(this);
    btProduto->setObjectName(QStringLiteral("btProduto"));
    btProduto->setText(QStringLiteral("..."));
    connect(btProduto, &QToolButton::clicked, this, &TfmLogEstoque::escolheProduto);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    edQtdade = new QLineEdit(QStringLiteral("1"), this);
    edQtdade->setObjectName(QStringLiteral("edQtdade"));
    edQtdade->setMaxLength(11);
    edQtdade->setMaximumWidth(110);
    // The validator accepts only digits and commas, up to 11 characters.
    edQtdade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edQtdade));
    cbNumNota = new QComboBox(this);
    cbNumNota->setObjectName(QStringLiteral("cbNumNota"));
    cbNumNota->setEditable(true);
    // Typed text never becomes a list item. It stays as edit text until notaEscolhida resolves it.
    cbNumNota->setInsertPolicy(QComboBox::NoInsert);
    cbNumNota->setMinimumContentsLength(30);
    edData = novaData(this, QStringLiteral("edData"));
    edData->setText(Clock::today().toString(formatoData));
    edVenc = novaData(this, QStringLiteral("edVenc"));
    edObs = new QLineEdit(this);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(255);

    auto *produto = new QHBoxLayout;
    produto->addWidget(edProduto, 1);
    produto->addWidget(btProduto);
    auto *campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campos->addRow(rgSituacao);
    campos->addRow(QStringLiteral("Produto"), produto);
    campos->addRow(QString(), Label7);
    campos->addRow(QStringLiteral("Qtd"), edQtdade);
    lbNumNota = new QLabel(QStringLiteral("Número da nota"), this);
    campos->addRow(lbNumNota, cbNumNota);
    campos->addRow(QStringLiteral("Data"), edData);
    lbVenc = new QLabel(QStringLiteral("Vencimento"), this);
    campos->addRow(lbVenc, edVenc);
    campos->addRow(QStringLiteral("Observações"), edObs);

    Button3 = new QPushButton(QStringLiteral("&Lançar"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &TfmLogEstoque::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(Button3);
    rodape->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(cabecalho.painel);
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addLayout(campos);
    meio->addStretch();
    meio->addLayout(rodape);
    layout->addLayout(meio, 1);
    setMinimumWidth(520);
    preencheNotas();
}

void TfmLogEstoque::preencheNotas(qlonglong numero)
{
    // The latest invoices registered (goods are posted when they arrive), or every invoice of one
    // number: the table keeps years of them, and a typed number reaches any of them.
    const QString quais = numero > 0 ? QStringLiteral("where numeronota = :pnumeronota")
                                     : QStringLiteral("force index (ix_notafiscal_dtcadastra)"
                                                      " order by dtcadastra desc, idnotafiscal desc limit %1")
                                           .arg(TfmNotaFiscal::notasRecentes);
    // The supplier beside the number tells apart two suppliers' invoices of one number.
    SqlQuery notas(dmzDados->database(),
                   QStringLiteral("select n.idnotafiscal, n.numeronota, f.razao from"
                                  " (select idnotafiscal, numeronota, idfornecedor from notafiscal ") +
                       quais +
                       QStringLiteral(") n\n"
                                      " left join fornecedor f on f.idfornecedor = n.idfornecedor\n"
                                      " order by n.numeronota, f.razao, n.idnotafiscal"));
    // The parameter only appears in the filtered form, so it is bound only then.
    if (numero > 0)
        notas.bind(QStringLiteral("pnumeronota"), numero);
    // The combo is cleared before the query runs, so a failed query leaves an empty list.
    cbNumNota->clear();
    if (notas.execOrReport()) {
        // The first pass counts how many rows share each text, and the second pass adds the items.
        // Example: two invoices numbered 50 with no supplier, ids 7 and 9, become "50 (código 7)"
        // and "50 (código 9)". A lone "50 - name" stays as it is.
        QList<std::pair<QString, int>> itens;
        QHash<QString, int> vezes;
        while (notas.next()) {
            const QString razao = notas.value(2).toString();
            const QString texto = notas.value(1).toString() + (razao.isEmpty() ? QString() : QStringLiteral(" - ") + razao);
            itens.append({texto, notas.value(0).toInt()});
            ++vezes[texto];
        }
        // Invoices of one number without a supplier read alike: their code (the registry's
        // "Localizar" shows it) tells them apart, so each can be picked.
        for (const auto &[texto, id] : std::as_const(itens))
            cbNumNota->addItem(vezes.value(texto) > 1 ? QStringLiteral("%1 (código %2)").arg(texto).arg(id) : texto, id);
    }
    // No item is preselected, so the user must pick or type an invoice. The combo stays disabled
    // during an exit.
    cbNumNota->setCurrentIndex(-1);
    cbNumNota->setEditText(QString());
    cbNumNota->setEnabled(rbEntrada->isChecked());
}

void TfmLogEstoque::mudaSituacao()
{
    const bool entrada = rbEntrada->isChecked();
    lbNumNota->setEnabled(entrada);
    cbNumNota->setEnabled(entrada);
    // An exit stores no expiry date and asks for none.
    lbVenc->setEnabled(entrada);
    edVenc->setEnabled(entrada);
    if (entrada) {
        cbNumNota->setFocus();
    } else {
        // Going to an exit clears the invoice text, so a stale invoice isn't shown while the combo
        // is disabled.
        cbNumNota->setCurrentIndex(-1);
        cbNumNota->setEditText(QString());
        edQtdade->setFocus();
    }
}

void TfmLogEstoque::mostraQuantidade(const QVariant &quantidade)
{
    // A null quantity, for example a product never posted, is shown as 0.
    Label7->setText(rotuloQuantidade + (quantidade.isNull() ? QStringLiteral("0") : ReportFormat::generalNumber(quantidade)));
}

void TfmLogEstoque::escolheProduto()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idestoque:idestoque:N,descricao:Descrição:S,quantidade:quantidade:N"),
                           QStringLiteral("estoque"), QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    m_idEstoque = pesquisa.qyPesquisa->value(QStringLiteral("idestoque")).toInt();
    // The description is kept in upper case, and it is the text that goes into lancamento.produto.
    edProduto->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString().toUpper());
    mostraQuantidade(pesquisa.qyPesquisa->value(QStringLiteral("quantidade")));
}

bool TfmLogEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // The double click is still passed on to the base filter after the choice is cleared.
    if (objeto == edProduto && evento->type() == QEvent::MouseButtonDblClick) {
        m_idEstoque = 0;
        edProduto->clear();
        Label7->clear();
    }
    return QDialog::eventFilter(objeto, evento);
}

int TfmLogEstoque::notaEscolhida()
{
    // Returns the invoice id, or 0 after every refusal so the caller stops. The checks run in
    // order: empty text, exact list item, typed number, then the offer to register a new invoice.
    const QString texto = cbNumNota->currentText().trimmed();
    if (texto.isEmpty()) {
        recusa(QStringLiteral("Informe a nota fiscal"), cbNumNota);
        return 0;
    }
    // An invoice of the list (picked, or typed as the list shows it) is that invoice; a typed
    // number must match one exactly.
    if (const int item = cbNumNota->findText(texto, Qt::MatchExactly); item >= 0)
        return cbNumNota->itemData(item).toInt();
    SqlQuery notas(dmzDados->database(),
                   QStringLiteral("select idnotafiscal from notafiscal where numeronota = :pnumeronota"));
    // A text that is not a number runs no query and leaves achadas empty. It then falls through to
    // the offer to register a new invoice.
    bool numero = false;
    const qlonglong digitado = texto.toLongLong(&numero);
    notas.bind(QStringLiteral("pnumeronota"), digitado);
    QList<int> achadas;
    if (numero) {
        if (!notas.execOrReport())
            return 0;
        while (notas.next())
            achadas << notas.value(0).toInt();
    }
    // Exactly one invoice with the typed number: its id is used without asking.
    if (achadas.size() == 1)
        return achadas.front();
    if (achadas.size() > 1) {
        // The list then holds that number's invoices, however old, to choose the supplier's.
        preencheNotas(digitado);
        cbNumNota->setEditText(texto);
        recusa(QStringLiteral("Há mais de uma nota com este número: escolha na lista a nota do fornecedor."), cbNumNota);
        return 0;
    }
    // Whether or not an invoice is registered, the list is reloaded with recent invoices and 0 is
    // returned, so the user picks again.
    if (Messages::ask(QStringLiteral("Nota não cadastrada!\rDeseja cadastrar agora?"))) {
        TfmNotaFiscal nota(this);
        nota.exec();
    }
    preencheNotas();
    cbNumNota->setFocus();
    return 0;
}

void TfmLogEstoque::Button3Click()
{
    // The checks run in this order: sign against direction, product, empty quantity, valid
    // quantity, date. Entry checks (expiry, invoice) or the exit's stock check come last, so the
    // invoice search or dialog only opens once the rest has passed.
    const bool entrada = rbEntrada->isChecked();
    const QString textoQuantidade = edQtdade->text().trimmed();
    if (entrada && textoQuantidade.startsWith(u'-'))
        return recusa(QStringLiteral("Você está lançando um valor negativo para entrada do produto"), nullptr,
                      QStringLiteral("Atenção"));
    if (!entrada && textoQuantidade.startsWith(u'+'))
        return recusa(QStringLiteral("Você está lançando um valor positivo para saída do produto"), nullptr,
                      QStringLiteral("Atenção"));
    if (m_idEstoque == 0 || edProduto->text().isEmpty())
        return recusa(QStringLiteral("Para realizar o lançamento, selecione um produto!"), edProduto);
    if (textoQuantidade.isEmpty())
        return recusa(QStringLiteral("Informe a quantidade do produto!"), edQtdade);
    // An empty optional means the text isn't a valid quantity. The text as typed is also kept in
    // textoQuantidade.
    const std::optional<QString> quantidade = LancamentoEstoque::QuantidadeDigitada(textoQuantidade);
    if (!quantidade)
        return recusa(u'"' + textoQuantidade + QStringLiteral("\" não é um valor válido!"), edQtdade);
    const QDate data = leData(edData);
    if (!data.isValid())
        return recusa(QStringLiteral("Informe a data do lançamento"), edData);

    LancamentoEstoque::Lancamento lancamento;
    lancamento.idEstoque = m_idEstoque;
    lancamento.produto = edProduto->text();
    lancamento.entrada = entrada;
    lancamento.data = data;
    lancamento.observacao = edObs->text();
    lancamento.quantidade = *quantidade;
    lancamento.textoQuantidade = textoQuantidade;
    QSqlDatabase db = dmzDados->database();
    if (entrada) {
        // Only an entry carries an expiry date and an invoice. An exit leaves both unset.
        lancamento.vencimento = leData(edVenc);
        if (!lancamento.vencimento.isValid())
            return recusa(QStringLiteral("Informe a data de vencimento"), edVenc, QStringLiteral("Atenção"));
        if (lancamento.vencimento <= Clock::today())  // expiring today is expired already
            return recusa(QStringLiteral("Produto com data vencida. Favor vericar!"), edVenc);
        lancamento.idNotaFiscal = notaEscolhida();
        if (lancamento.idNotaFiscal == 0)
            return;
    } else {
        // The stock may go below zero (goods used before their entry was posted), but not unnoticed.
        SqlQuery atual(db, QStringLiteral("select quantidade - cast(:pquantidade as decimal(15,3)) < 0 from estoque where idestoque = :pidestoque"));
        atual.bind(QStringLiteral("pquantidade"), *quantidade).bind(QStringLiteral("pidestoque"), m_idEstoque);
        // A stock that could not be read asks nothing and posts nothing.
        if (!atual.execOrReport())
            return;
        // If the product's row is not found, nothing is asked and the exit goes ahead.
        if (atual.next() && atual.value(0).toInt() == 1 &&
            !Messages::ask(QStringLiteral("A quantidade no estoque ficará negativa. Deseja lançar a saída assim mesmo?")))
            return;
    }

    QVariant novaQuantidade;
    // A valid DatabaseError means the posting failed. On success, novaQuantidade holds the stock
    // after the posting, which the label then shows.
    const DatabaseError erro = LancamentoEstoque::Lanca(db, lancamento, &novaQuantidade);
    if (erro.isValid()) {
        FailureBox::show(erro);
        return;
    }
    // The product and the expiry date stay filled, so the same product can be posted again at
    // once. The quantity, invoice and remarks are cleared, and the date goes back to today.
    mostraQuantidade(novaQuantidade);
    edQtdade->clear();
    cbNumNota->setCurrentIndex(-1);
    cbNumNota->setEditText(QString());
    edObs->clear();
    edData->setText(Clock::today().toString(formatoData));
    Messages::warning(QStringLiteral("Estoque atualizado!"));
}
