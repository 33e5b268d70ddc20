#pragma once
// The pages and commands of the later layers brought into the main window, as the program runs
// them: product grid, photos, order list, order buttons and dialog, order commands.
class TDM;
class TFrmPrinc;

void LigaPaginasPrograma(TFrmPrinc& janela, TDM& dm);
