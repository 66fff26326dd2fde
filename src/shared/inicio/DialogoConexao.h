#pragma once

#include <QDialog>

class QLineEdit;

// The connection dialog of the front desk and the restaurant: the five [BANCO] texts of HOTEL.INI. The data module
// opens it when the start-up connection is refused; it closes by itself once it has
// connected (and written the texts), "&Fechar" ends the program, and closing it any other
// way without a connection ends the program too (the data module does that).
class DialogoConexao : public QDialog {
    Q_OBJECT
public:
    // The front desk's window names the port "Port", the restaurant's "Porta".
    enum class Programa { Recepcao, Restaurante };
    explicit DialogoConexao(QWidget *parent = nullptr, Programa programa = Programa::Recepcao);

    // The data module's connection dialog: shows it and tells whether the connection is open.
    static bool abre();
    static bool abreRestaurante();

    void Button3Click();  // "&Confirmar"
    void Button2Click();  // "&Fechar"

    QLineEdit *edDatabase;
    QLineEdit *edHostName;
    QLineEdit *edPassword;
    QLineEdit *edUser;
    QLineEdit *EdPorta;
};
