/*
 * Helpers the restaurant's windows share. They build a read-only grid with 22-pixel rows and
 * column descriptors whose formatters take the cell's raw QVariant. They also reload an account's
 * lines, build the white logo panel and paint the state icons. The formatters are free functions
 * because the descriptors hold their addresses.
 */
#include "inicio/GradesRestaurante.h"

#include "DataSet.h"
#include "GradeSomenteLeitura.h"
#include "Money.h"
#include "inicio/Rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

namespace GradesRestaurante {

QTableView *nova(const QString &nome, QWidget *pai)
{
    QTableView *grade = novaGradeSomenteLeitura(pai, nome);
    grade->verticalHeader()->setDefaultSectionSize(22);
    return grade;
}

void colunasAoConteudo(QTableView *grade)
{
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
}

QString reais(const QVariant &valor) { return QStringLiteral("R$ ") + Money::fromVariant(valor).toUserText(); }

DataSetModel::Column dinheiro(const QString &campo, const QString &titulo)
{
    return {campo, titulo, &reais, Qt::AlignRight | Qt::AlignVCenter};
}

QString quantidade(const QVariant &valor)
{
    const qint64 milesimos = Rotinas::Milesimos(valor);
    // Whole units print with no decimals: 2000 thousandths gives "2". Otherwise three decimals and
    // a comma: 350 gives "0,350", 1500 gives "1,500".
    if (milesimos % 1000 == 0)
        return QString::number(milesimos / 1000);
    return QString::number(double(milesimos) / 1000.0, 'f', 3).replace(u'.', u',');
}

DataSetModel::Column colunaQuantidade(const QString &campo, const QString &titulo)
{
    return {campo, titulo, &quantidade, Qt::AlignRight | Qt::AlignVCenter};
}

bool releItens(DataSet &itens, const QString &parametro, const QVariant &idConta)
{
    // The parameter is set before the reopen, so the query that runs reads the new account's
    // lines.
    itens.setParam(parametro, idConta);
    return itens.openAt({});
}

QWidget *painelLogo(const QString &nome, const QString &nomeImagem, const QString &nomeLegenda, const QString &legenda,
                    QLabel **legendaCriada)
{
    // The panel has no parent here. Whoever places it in a layout or widget takes ownership.
    auto *painel = new QWidget;
    painel->setObjectName(nome);
    painel->setAutoFillBackground(true);
    QPalette branco = painel->palette();
    branco.setColor(QPalette::Window, Qt::white);
    painel->setPalette(branco);
    auto *imagem = new QLabel(painel);
    imagem->setObjectName(nomeImagem);
    imagem->setAlignment(Qt::AlignCenter);
    // A missing or unreadable picture leaves the panel without one, and says nothing.
    QPixmap logo;
    if (logo.load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logo.bmp"))))
        imagem->setPixmap(logo);
    auto *rotulo = new QLabel(legenda, painel);
    rotulo->setObjectName(nomeLegenda);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #000080;"));
    auto *coluna = new QVBoxLayout(painel);
    coluna->addStretch();
    coluna->addWidget(imagem);
    coluna->addWidget(rotulo);
    coluna->addStretch();
    // legendaCriada is optional. When given, it receives the caption label, which the panel owns.
    if (legendaCriada)
        *legendaCriada = rotulo;
    return painel;
}

QIcon iconeEstado(const QColor &cor, const QString &letra)
{
    QPixmap figura(48, 48);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(cor.darker(150));
    p.setBrush(cor);
    // The 42-pixel square sits 3 pixels in from each edge of the 48-pixel picture, which leaves
    // room for the antialiased outline one shade darker than the fill.
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 8, 8);
    QFont fonte = p.font();
    fonte.setPixelSize(22);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    // The letter is drawn white, in a 22-pixel bold font, centred in the same rectangle as the
    // square.
    p.drawText(QRectF(3, 3, 42, 42), Qt::AlignCenter, letra);
    return QIcon(figura);
}

} // namespace GradesRestaurante
