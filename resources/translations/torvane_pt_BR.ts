<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Torvane PTZ Identity Camera 3.007</source>
        <translation>Sobre o Torvane PTZ Identity Camera 3.007</translation>
    </message>
    <message>
        <source>Torvane PTZ Idenitity 3.006</source>
        <translation>Torvane PTZ Identity 3.006</translation>
    </message>
    <message>
        <source>Control station for the motorised identity camera</source>
        <translation>Estação de controle da câmera motorizada de identificação</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>Photograph under review</source>
        <translation>Foto em revisão</translation>
    </message>
    <message>
        <source>Live picture</source>
        <translation>Imagem ao vivo</translation>
    </message>
    <message>
        <source>face centre</source>
        <translation>centro do rosto</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 in place</source>
        <translation>%1 no lugar</translation>
    </message>
    <message>
        <source>%1 not in place</source>
        <translation>%1 fora do lugar</translation>
    </message>
    <message>
        <source>Framing guide: %1</source>
        <translation>Guia de enquadramento: %1</translation>
    </message>
    <message>
        <source>Photograph delivered to the clipboard</source>
        <translation>Foto copiada para a área de transferência</translation>
    </message>
    <message>
        <source>Photograph saved as %1</source>
        <translation>Foto salva como %1</translation>
    </message>
    <message>
        <source>Photograph discarded</source>
        <translation>Foto descartada</translation>
    </message>
    <message>
        <source>Photograph not saved</source>
        <translation>Foto não salva</translation>
    </message>
    <message>
        <source>No photograph: the camera gave no picture</source>
        <translation>Sem foto: a câmera não enviou nenhuma imagem</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Aprovado</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Reprovado</translation>
    </message>
    <message>
        <source>No picture from the camera</source>
        <translation>Nenhuma imagem da câmera</translation>
    </message>
    <message>
        <source>The camera&apos;s picture is back</source>
        <translation>A imagem da câmera voltou</translation>
    </message>
</context>
<context>
    <name>AccessibleName</name>
    <message>
        <source>Step up</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Step down</source>
        <translation>Diminuir</translation>
    </message>
    <message>
        <source>Tilt up</source>
        <translation>Inclinar para cima</translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation>Girar para a esquerda</translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation>Girar para a direita</translation>
    </message>
    <message>
        <source>Tilt down</source>
        <translation>Inclinar para baixo</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Afastar zoom</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Mais escuro</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Aproximar zoom</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Mais claro</translation>
    </message>
    <message>
        <source>Subject distance</source>
        <translation>Distância da pessoa</translation>
    </message>
    <message>
        <source>Red correction</source>
        <translation>Correção do vermelho</translation>
    </message>
    <message>
        <source>Blue correction</source>
        <translation>Correção do azul</translation>
    </message>
    <message>
        <source>Red correction value</source>
        <translation>Valor da correção do vermelho</translation>
    </message>
    <message>
        <source>Blue correction value</source>
        <translation>Valor da correção do azul</translation>
    </message>
    <message>
        <source>How to set the offset</source>
        <translation>Como definir o deslocamento</translation>
    </message>
</context>
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>Before Capture</source>
        <translation>Antes da captura</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Após a captura</translation>
    </message>
    <message>
        <source>Zoom, Iris, Color Lock</source>
        <translation>Travar zoom, íris, cor</translation>
    </message>
    <message>
        <source>Lock Zoom</source>
        <translation>Travar zoom</translation>
    </message>
    <message>
        <source>Lock Iris</source>
        <translation>Travar íris</translation>
    </message>
    <message>
        <source>Lock Color</source>
        <translation>Travar cor</translation>
    </message>
    <message>
        <source>Store Zoom Presets</source>
        <translation>Salvar zooms</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Predefinição 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Predefinição 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Predefinição 3</translation>
    </message>
    <message>
        <source>Fine Zoom Control</source>
        <translation>Zoom fino</translation>
    </message>
    <message>
        <source>User Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Law Enforcement</source>
        <translation>Policial</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Live Capture Speed/Quality</source>
        <translation>Ao vivo: velocidade/qualidade</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Média</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Melhor</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Padrões</translation>
    </message>
</context>
<context>
    <name>AutoPositionPage</name>
    <message>
        <source>Auto Position</source>
        <translation>Posição auto</translation>
    </message>
    <message>
        <source>Pan/Tilt Direction</source>
        <translation>Direção giro/inclinação</translation>
    </message>
    <message>
        <source>Tilt Reverse</source>
        <translation>Inverter inclinação</translation>
    </message>
    <message>
        <source>Pan Reverse</source>
        <translation>Inverter giro</translation>
    </message>
    <message>
        <source>Set Center Offset</source>
        <translation>Deslocar o centro</translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation>Definir</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>Desl. X</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Desl. Y</translation>
    </message>
    <message>
        <source>--------- Center Face Feature ---------- </source>
        <translation>------ Centralizar um traço do rosto ------ </translation>
    </message>
    <message>
        <source>1. Position cursor on face feature </source>
        <translation>1. Coloque o cursor sobre o traço </translation>
    </message>
    <message>
        <source>2. Double click left mouse button  </source>
        <translation>2. Clique duas vezes com o botão esquerdo  </translation>
    </message>
    <message>
        <source>3. Face feature will center to X,Y </source>
        <translation>3. O traço é centralizado em X,Y </translation>
    </message>
    <message>
        <source>--------- Move Face Feature ----------   </source>
        <translation>------ Mover um traço do rosto ------   </translation>
    </message>
    <message>
        <source>2. Hold down left mouse button     </source>
        <translation>2. Mantenha o botão esquerdo pressionado     </translation>
    </message>
    <message>
        <source>3. Drag cursor to desired location </source>
        <translation>3. Arraste até o local desejado </translation>
    </message>
    <message>
        <source>4. Release left mouse button       </source>
        <translation>4. Solte o botão esquerdo       </translation>
    </message>
    <message>
        <source>--------- Set X,Y Offsets ---------------- </source>
        <translation>------ Definir os deslocamentos X,Y ------ </translation>
    </message>
    <message>
        <source>1. Click SetOffset button                </source>
        <translation>1. Clique no botão “Definir”                </translation>
    </message>
    <message>
        <source>2. Move cursor to desired location  </source>
        <translation>2. Leve o cursor ao local desejado  </translation>
    </message>
    <message>
        <source>3. Click left mouse button               </source>
        <translation>3. Clique com o botão esquerdo               </translation>
    </message>
</context>
<context>
    <name>CDialogEnterFileName</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 já existe. Substituir?</translation>
    </message>
    <message>
        <source>Enter the name of the photograph&apos;s file.</source>
        <translation>Digite o nome do arquivo da foto.</translation>
    </message>
    <message>
        <source>A file name cannot contain &quot;/&quot;: type the name alone, the folder is chosen on the Capture Type page.</source>
        <translation>Um nome de arquivo não pode conter “/”: digite só o nome; a pasta é escolhida na página “Captura”.</translation>
    </message>
    <message>
        <source>A file name cannot start with &quot;.&quot;: such a file would be hidden.</source>
        <translation>Um nome de arquivo não pode começar com “.”: o arquivo ficaria oculto.</translation>
    </message>
    <message>
        <source>The name is too long for a file: at most 251 characters.</source>
        <translation>O nome é longo demais para um arquivo: no máximo 251 caracteres.</translation>
    </message>
</context>
<context>
    <name>CaptureTypePage</name>
    <message>
        <source>Capture Type</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>Clip Board (Twain)</source>
        <translation>Área de transf. (Twain)</translation>
    </message>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>Compression Factor</source>
        <translation>Fator de compressão</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>Fixed File Name</source>
        <translation>Nome fixo</translation>
    </message>
    <message>
        <source>User File Name</source>
        <translation>Nome a escolher</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Pasta…</translation>
    </message>
    <message>
        <source>Fixed File Name and Path</source>
        <translation>Nome e caminho fixos</translation>
    </message>
</context>
<context>
    <name>CropPage</name>
    <message>
        <source>Crop</source>
        <translation>Recorte</translation>
    </message>
    <message>
        <source>No Cropping</source>
        <translation>Sem recorte</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personal.</translation>
    </message>
    <message>
        <source>Horizonal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redim.</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotação</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>Tipo de câmera</translation>
    </message>
</context>
<context>
    <name>Distance</name>
    <message>
        <source>under %1 feet</source>
        <translation>menos de %1 pés</translation>
    </message>
    <message>
        <source>%1 feet</source>
        <translation>%1 pés</translation>
    </message>
    <message>
        <source>%1 foot</source>
        <translation>%1 pé</translation>
    </message>
    <message>
        <source>under %1 inches</source>
        <translation>menos de %1 polegadas</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1 polegadas</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1 pol.</translation>
    </message>
</context>
<context>
    <name>FileNameDialog</name>
    <message>
        <source>Enter file Name</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>FleshTonesPage</name>
    <message>
        <source>Flesh Tones</source>
        <translation>Tons de pele</translation>
    </message>
    <message>
        <source>Live Picture</source>
        <translation>Imagem ao vivo</translation>
    </message>
    <message>
        <source>Live Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Live Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Live Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Flash Picture</source>
        <translation>Imagem com flash</translation>
    </message>
    <message>
        <source>Flash Red</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Flash Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Flash Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Balanço de branco</translation>
    </message>
    <message>
        <source>Auto White</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Accurate</source>
        <translation>Preciso</translation>
    </message>
    <message>
        <source>Flash Color Correction</source>
        <translation>Correção do flash</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Fluorescente</translation>
    </message>
    <message>
        <source>Pan/Tilt/Zoom Speed</source>
        <translation>Velocidade de giro/inclinação/zoom</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Média</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Padrões</translation>
    </message>
</context>
<context>
    <name>Framing</name>
    <message>
        <source>Framed</source>
        <translation>Enquadrado</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>Nenhum rosto encontrado</translation>
    </message>
    <message>
        <source>Move the subject closer</source>
        <translation>Aproxime a pessoa</translation>
    </message>
    <message>
        <source>Move the subject back</source>
        <translation>Afaste a pessoa</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Looking for a face</source>
        <translation>Procurando um rosto</translation>
    </message>
    <message>
        <source>Eyes closed</source>
        <translation>Olhos fechados</translation>
    </message>
    <message>
        <source>Turn your head slightly right</source>
        <translation>Vire um pouco a cabeça para a direita</translation>
    </message>
    <message>
        <source>Turn your head slightly left</source>
        <translation>Vire um pouco a cabeça para a esquerda</translation>
    </message>
    <message>
        <source>Head straight, please</source>
        <translation>Mantenha a cabeça reta, por favor</translation>
    </message>
    <message>
        <source>Neutral expression, please</source>
        <translation>Expressão neutra, por favor</translation>
    </message>
    <message>
        <source>Glare on the glasses</source>
        <translation>Reflexo nos óculos</translation>
    </message>
</context>
<context>
    <name>FramingGuide</name>
    <message>
        <source>crown</source>
        <translation>topo</translation>
    </message>
    <message>
        <source>eyes</source>
        <translation>olhos</translation>
    </message>
    <message>
        <source>chin</source>
        <translation>queixo</translation>
    </message>
</context>
<context>
    <name>FramingPage</name>
    <message>
        <source>Framing</source>
        <translation>Enquadramento</translation>
    </message>
    <message>
        <source>Show the framing guide</source>
        <translation>Mostrar o guia de enquadramento</translation>
    </message>
    <message>
        <source>Head height, % of the picture&apos;s height</source>
        <translation>Altura da cabeça, % da altura</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Mín.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>Eye line, % of the height from the bottom</source>
        <translation>Linha dos olhos, % a partir de baixo</translation>
    </message>
    <message>
        <source>Face centre, +/- % of the width</source>
        <translation>Centro do rosto, +/- % da largura</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>Margem</translation>
    </message>
    <message>
        <source>Only save photographs that pass</source>
        <translation>Salvar só as fotos aprovadas</translation>
    </message>
    <message>
        <source>Write a quality report</source>
        <translation>Gravar um relatório de qualidade</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Padrões</translation>
    </message>
    <message>
        <source>Head pose, at most either way; eyes apart, at least</source>
        <translation>Posição da cabeça, no máximo para cada lado; distância entre olhos, no mínimo</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Aceno</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Incl.</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Olhos</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Capture when ready</source>
        <translation>Capturar quando pronto</translation>
    </message>
    <message>
        <source>Give up after</source>
        <translation>Desistir após</translation>
    </message>
</context>
<context>
    <name>MainCaptureWindow</name>
    <message>
        <source>On the clipboard</source>
        <translation>Na área de transferência</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Salva: %1</translation>
    </message>
    <message>
        <source>Taking the photograph…</source>
        <translation>Tirando a foto…</translation>
    </message>
    <message>
        <source>Blink: taking it again</source>
        <translation>Piscou: tirando de novo</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Flash Brightness</source>
        <translation>Brilho do flash</translation>
    </message>
    <message>
        <source>Live Brightness</source>
        <translation>Brilho ao vivo</translation>
    </message>
    <message>
        <source>Torvane PTZ Identity Camera</source>
        <translation>Torvane PTZ Identity Camera</translation>
    </message>
    <message>
        <source>&amp;CAPTURE</source>
        <translation>&amp;CAPTURAR</translation>
    </message>
    <message>
        <source>Use Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Flash Off</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Flash On</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>Preview Capture</source>
        <translation>Revisar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>Distância</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Pan/Tilt</source>
        <translation>Giro/Incl.</translation>
    </message>
    <message>
        <source>&amp;Adjust</source>
        <translation>&amp;Ajustes</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Color Correction</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Verm.</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Zoom Control</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Predefinição 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Predefinição 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Predefinição 3</translation>
    </message>
    <message>
        <source>Manual Zoom</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation>&amp;Enquadrar</translation>
    </message>
    <message>
        <source>Photograph checks</source>
        <translation>Verificações da foto</translation>
    </message>
    <message>
        <source>This camera cannot pan: it offers no pan control</source>
        <translation>Esta câmera não gira: ela não oferece controle de giro</translation>
    </message>
    <message>
        <source>This camera cannot tilt: it offers no tilt control</source>
        <translation>Esta câmera não inclina: ela não oferece controle de inclinação</translation>
    </message>
    <message>
        <source>This camera cannot zoom: it offers no zoom control</source>
        <translation>Esta câmera não faz zoom: ela não oferece controle de zoom</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>&amp;Descartar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Capture when &amp;ready</source>
        <translation>Capturar quando p&amp;ronto</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Iris is Locked, see Administrator</source>
        <translation>A íris está travada. Fale com o administrador.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Failure to start device</source>
        <translation>Falha ao iniciar o dispositivo</translation>
    </message>
    <message>
        <source>Error 0</source>
        <translation>Erro 0</translation>
    </message>
    <message>
        <source>Error 101 in Init_Camera</source>
        <translation>Erro 101 em Init_Camera</translation>
    </message>
    <message>
        <source>Error 101</source>
        <translation>Erro 101</translation>
    </message>
    <message>
        <source>Auto Focus Off</source>
        <translation>Foco automático desligado</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>DESLIGADO</translation>
    </message>
    <message>
        <source>Enhanced Zoom Camera detected, Install Enhanced Zoom Software</source>
        <translation>Câmera com zoom ampliado detectada. Instale o software de zoom ampliado.</translation>
    </message>
    <message>
        <source>Software Version Probelem</source>
        <translation>Problema de versão do software</translation>
    </message>
    <message>
        <source>Camera not found, Close and restart application </source>
        <translation>Câmera não encontrada. Feche e reinicie o aplicativo.</translation>
    </message>
    <message>
        <source>Key Down</source>
        <translation>Tecla pressionada</translation>
    </message>
    <message>
        <source>Save PTZ Position</source>
        <translation>Salvar a posição PTZ</translation>
    </message>
    <message>
        <source>No picture from the camera. Nothing was saved.</source>
        <translation>Nenhuma imagem da câmera. Nada foi salvo.</translation>
    </message>
    <message>
        <source>Error in quality report save</source>
        <translation>Erro ao salvar o relatório de qualidade</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Digite um número inteiro.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>Digite um número inteiro entre 0 e 255.</translation>
    </message>
    <message>
        <source>Error in JPG file save</source>
        <translation>Erro ao salvar o arquivo JPG</translation>
    </message>
    <message>
        <source>Error in BMP file save</source>
        <translation>Erro ao salvar o arquivo BMP</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Observação</translation>
    </message>
    <message>
        <source>Installed Camera Type Does Not Support Auto Positioning</source>
        <translation>O tipo de câmera instalado não suporta o posicionamento automático</translation>
    </message>
    <message>
        <source>Zoom Locked</source>
        <translation>Zoom travado</translation>
    </message>
    <message>
        <source>Zoom is locked, See administrator</source>
        <translation>O zoom está travado. Fale com o administrador.</translation>
    </message>
    <message>
        <source>Zoom is locked. See administrator.</source>
        <translation>O zoom está travado. Fale com o administrador.</translation>
    </message>
    <message>
        <source>&amp;About Torvane PTZ Identity Camera 3-007</source>
        <translation>&amp;Sobre o Torvane PTZ Identity Camera 3-007</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Dialog</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Digite a senha</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PhotographChecks</name>
    <message>
        <source>Only photographs that pass may be saved</source>
        <translation>Só fotos aprovadas podem ser salvas</translation>
    </message>
    <message>
        <source>any</source>
        <translation>qualquer</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Rostos</translation>
    </message>
    <message>
        <source>Head height</source>
        <translation>Altura da cabeça</translation>
    </message>
    <message>
        <source>Eye line</source>
        <translation>Linha dos olhos</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centralização</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposição</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Iluminação</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>no face found</source>
        <translation>nenhum rosto encontrado</translation>
    </message>
    <message>
        <source>too little of it in the picture</source>
        <translation>aparece pouco na imagem</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>Nenhum rosto encontrado</translation>
    </message>
    <message>
        <source>One face</source>
        <translation>Um rosto</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>pelo menos %1</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>no máximo %1</translation>
    </message>
    <message>
        <source>%1 not measured: %2</source>
        <translation>%1 não medido: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n faces in the picture</source>
        <translation>
            <numerusform>%n rosto na imagem</numerusform>
            <numerusform>%n rostos na imagem</numerusform>
        </translation>
    </message>
    <message>
        <source>Head height %1</source>
        <translation>Altura da cabeça %1</translation>
    </message>
    <message>
        <source>Face too small: %1 of the height, want %2</source>
        <translation>Rosto pequeno demais: %1 da altura, esperado %2</translation>
    </message>
    <message>
        <source>Face too large: %1 of the height, want %2</source>
        <translation>Rosto grande demais: %1 da altura, esperado %2</translation>
    </message>
    <message>
        <source>Eye line %1 up the height</source>
        <translation>Linha dos olhos a %1 da altura</translation>
    </message>
    <message>
        <source>Eyes too low: %1 up the height, want %2</source>
        <translation>Olhos baixos demais: a %1 da altura, esperado %2</translation>
    </message>
    <message>
        <source>Eyes too high: %1 up the height, want %2</source>
        <translation>Olhos altos demais: a %1 da altura, esperado %2</translation>
    </message>
    <message>
        <source>Face centred: %1 across</source>
        <translation>Rosto centralizado: a %1 da largura</translation>
    </message>
    <message>
        <source>Face off centre to the left: %1 across, want %2</source>
        <translation>Rosto deslocado à esquerda: a %1 da largura, esperado %2</translation>
    </message>
    <message>
        <source>Face off centre to the right: %1 across, want %2</source>
        <translation>Rosto deslocado à direita: a %1 da largura, esperado %2</translation>
    </message>
    <message>
        <source>Sharpness %1</source>
        <translation>Nitidez %1</translation>
    </message>
    <message>
        <source>Picture blurred: sharpness %1, want %2</source>
        <translation>Imagem borrada: nitidez %1, esperado %2</translation>
    </message>
    <message>
        <source>Face too dark: mean %1 of 255, want %2</source>
        <translation>Rosto escuro demais: média %1 de 255, esperado %2</translation>
    </message>
    <message>
        <source>Face too bright: mean %1 of 255, want %2</source>
        <translation>Rosto claro demais: média %1 de 255, esperado %2</translation>
    </message>
    <message>
        <source>Face too bright: %1 of it burnt out, want at most %2</source>
        <translation>Rosto claro demais: %1 estourado, esperado no máximo %2</translation>
    </message>
    <message>
        <source>Face too dark: %1 of it black, want at most %2</source>
        <translation>Rosto escuro demais: %1 preto, esperado no máximo %2</translation>
    </message>
    <message>
        <source>Exposure mean %1 of 255</source>
        <translation>Exposição: média %1 de 255</translation>
    </message>
    <message>
        <source>Evenly lit: halves within %1</source>
        <translation>Iluminação uniforme: metades dentro de %1</translation>
    </message>
    <message>
        <source>Lit from one side: one half %1 darker, want %2</source>
        <translation>Luz de um lado: uma metade %1 mais escura, esperado %2</translation>
    </message>
    <message>
        <source>Plain background: spread %1 grey levels</source>
        <translation>Fundo liso: variação de %1 níveis de cinza</translation>
    </message>
    <message>
        <source>Busy background: spread %1 grey levels, want %2</source>
        <translation>Fundo carregado: variação de %1 níveis de cinza, esperado %2</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Olhos</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Boca</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Expressão</translation>
    </message>
    <message>
        <source>Head turn</source>
        <translation>Giro da cabeça</translation>
    </message>
    <message>
        <source>Head nod</source>
        <translation>Inclinação da cabeça para frente/trás</translation>
    </message>
    <message>
        <source>Head tilt</source>
        <translation>Inclinação lateral da cabeça</translation>
    </message>
    <message>
        <source>Eye distance</source>
        <translation>Distância entre os olhos</translation>
    </message>
    <message>
        <source>Glare</source>
        <translation>Reflexo</translation>
    </message>
    <message>
        <source>Red eye</source>
        <translation>Olhos vermelhos</translation>
    </message>
    <message>
        <source>Whole head</source>
        <translation>Cabeça inteira</translation>
    </message>
    <message>
        <source>Eyes open: %1</source>
        <translation>Olhos abertos: %1</translation>
    </message>
    <message>
        <source>Eyes closed or half closed: opening %1, want %2</source>
        <translation>Olhos fechados ou semicerrados: abertura %1, esperado %2</translation>
    </message>
    <message>
        <source>Mouth closed</source>
        <translation>Boca fechada</translation>
    </message>
    <message>
        <source>Mouth open: lips %1 of its width apart, want %2</source>
        <translation>Boca aberta: lábios afastados %1 da largura, esperado %2</translation>
    </message>
    <message>
        <source>Neutral expression</source>
        <translation>Expressão neutra</translation>
    </message>
    <message>
        <source>Smiling: mouth corners raised %1 of the eye distance, want %2</source>
        <translation>Sorriso: cantos da boca erguidos %1 da distância entre os olhos, esperado %2</translation>
    </message>
    <message>
        <source>Smiling: mouth %1 of the eye distance wide, want at most %2</source>
        <translation>Sorriso: boca com %1 da distância entre os olhos de largura, esperado no máximo %2</translation>
    </message>
    <message>
        <source>Facing the camera: turned %1°</source>
        <translation>De frente para a câmera: giro %1°</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s right: %1°, want %2</source>
        <translation>Cabeça virada para a direita da imagem: %1°, esperado %2</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s left: %1°, want %2</source>
        <translation>Cabeça virada para a esquerda da imagem: %1°, esperado %2</translation>
    </message>
    <message>
        <source>Head level: nodded %1°</source>
        <translation>Cabeça nivelada: inclinação %1°</translation>
    </message>
    <message>
        <source>Chin raised: %1°, want %2</source>
        <translation>Queixo levantado: %1°, esperado %2</translation>
    </message>
    <message>
        <source>Chin lowered: %1°, want %2</source>
        <translation>Queixo abaixado: %1°, esperado %2</translation>
    </message>
    <message>
        <source>Head upright: tilted %1°</source>
        <translation>Cabeça ereta: inclinação %1°</translation>
    </message>
    <message>
        <source>Head tilted clockwise: %1°, want %2</source>
        <translation>Cabeça inclinada no sentido horário: %1°, esperado %2</translation>
    </message>
    <message>
        <source>Head tilted anticlockwise: %1°, want %2</source>
        <translation>Cabeça inclinada no sentido anti-horário: %1°, esperado %2</translation>
    </message>
    <message>
        <source>Eyes %1 px apart</source>
        <translation>Olhos a %1 px de distância</translation>
    </message>
    <message>
        <source>No glare on the eyes</source>
        <translation>Sem reflexo nos olhos</translation>
    </message>
    <message>
        <source>Glare on the glasses: %1 of a lens burnt out, want %2</source>
        <translation>Reflexo nos óculos: %1 de uma lente estourada, esperado %2</translation>
    </message>
    <message>
        <source>No red eye</source>
        <translation>Sem olhos vermelhos</translation>
    </message>
    <message>
        <source>Red eye: %1 of a pupil red, want %2</source>
        <translation>Olhos vermelhos: %1 de uma pupila vermelha, esperado %2</translation>
    </message>
    <message>
        <source>Whole head in the picture</source>
        <translation>Cabeça inteira na imagem</translation>
    </message>
    <message>
        <source>Head cut off: crown or chin outside the picture</source>
        <translation>Cabeça cortada: topo ou queixo fora da imagem</translation>
    </message>
    <message>
        <source>Face too small: eyes %1 px apart, want %2</source>
        <translation>Rosto pequeno demais: olhos a %1 px, esperado %2</translation>
    </message>
</context>
<context>
    <name>PropertySheet</name>
    <message>
        <source>Adjust</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; for a language written from right to left, else &quot;LTR&quot;.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Ready</name>
    <message>
        <source>Not ready: %1 kept failing</source>
        <translation>Não está pronto: %1 continuou falhando</translation>
    </message>
    <message>
        <source>Waiting until ready</source>
        <translation>Aguardando até ficar pronto</translation>
    </message>
    <message>
        <source>Waiting: %1</source>
        <translation>Aguardando: %1</translation>
    </message>
</context>
</TS>
