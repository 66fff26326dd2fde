#pragma once

#include "consumo/LancamentoRestaurante.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

// The group "CONSUMO" of an account's panel: a product ("Item de Consumo") or a dish
// ("Pratos") chosen by its code (digits only; Enter or leaving the box looks it up) or through
// the lookup dialog, its quantity (the comma for decimals; above 0) and the note for the
// kitchen. "Ok" checks what was typed and hands the item to lancar; the panel writes it and
// calls limpa() when it was written.
class EntradaConsumo : public QGroupBox {
    Q_OBJECT
public:
    explicit EntradaConsumo(const QString &tituloPesquisa, QWidget *parent = nullptr);

    void limpa();
    // "Ok" of the product / of the dish.
    void btQtdClick();
    void btQtdPClick();

    // The quantity typed, in thousandths; nullopt when it is not a number above 0.
    static std::optional<qint64> leQuantidade(const QString &texto);

    // What "Ok" says when the item or its quantity is missing: the table's panel says the same for
    // products and dishes and sends the focus to the item's "..." button; the other panels name
    // the dish, and the self-service panel leaves the focus where it is.
    struct Avisos {
        QString semPrato = QStringLiteral("Informe o item para consumo!");
        QString semQuantidadePrato = QStringLiteral("Informe a quantidade para consumo!");
        bool focaPesquisaSemItem = true;
    };
    static Avisos avisosDoPrato(bool focaPesquisaSemItem)
    {
        return {QStringLiteral("Informe o Prato!"), QStringLiteral("Informe a quantidade do Prato!"), focaPesquisaSemItem};
    }
    Avisos avisos;

    QLineEdit *EdCodItem, *edDescricao, *edQtd, *EdObsConsumo;
    QLineEdit *EdCodPrato, *edPrato, *edQtdP;
    QPushButton *Button6, *btQtd, *Button8, *btQtdP;

signals:
    void lancar(const LancamentoRestaurante::Item &item);

private:
    void procuraProduto();
    void procuraPrato();
    void pesquisaProduto();
    void pesquisaPrato();
    void confirma(bool prato);

    QString m_tituloPesquisa;
    int m_idEstoque = 0;
    int m_idPrato = 0;
};
