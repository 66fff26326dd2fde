#pragma once

#include "DataSetModel.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>

class DataSet;
class QLabel;
class QTableView;
class QWidget;

// What the restaurant's grids share: a read-only grid of whole rows, amounts as "R$ 0,00",
// and the white panel with the logo that stands where no account is selected.
namespace GradesRestaurante {

QTableView *nova(const QString &nome, QWidget *pai);
// Every column as wide as its widest text, the last one taking what is left: a grid of many
// short columns shows them all on a 1366-pixel screen.
void colunasAoConteudo(QTableView *grade);
// "R$ 1234,50": two decimals, the comma, no grouping.
QString reais(const QVariant &valor);
DataSetModel::Column dinheiro(const QString &campo, const QString &titulo);
// A line's quantity: "2" for whole units, "0,350" for what is weighed or poured.
QString quantidade(const QVariant &valor);
DataSetModel::Column colunaQuantidade(const QString &campo, const QString &titulo);

// An account's lines read again for the account (parametro = its key), in place: their grid is
// reset once, never shown closed and empty in between.
bool releItens(DataSet &itens, const QString &parametro, const QVariant &idConta);

// The white panel with Logo.bmp of the program's folder (nothing when it is missing or
// unreadable) and a caption under it.
QWidget *painelLogo(const QString &nome, const QString &nomeImagem, const QString &nomeLegenda, const QString &legenda,
                    QLabel **legendaCriada = nullptr);

// The picture of an account's state in the icon views: a rounded square of the state's colour
// with the state's letter.
QIcon iconeEstado(const QColor &cor, const QString &letra);

} // namespace GradesRestaurante
