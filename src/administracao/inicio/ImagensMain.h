#pragma once

#include <QPixmap>

// The five pictures on the face of the back office's main window, drawn in code.
namespace ImagensMain {

enum class Imagem : int { Cadastros, Relatorios, Configuracoes, Utilitarios, Contas };

QPixmap desenha(Imagem imagem, int lado);
// The banner across the top of the window.
QPixmap faixa(int largura, int altura);

} // namespace ImagensMain
