<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Torvane PTZ Identity Camera 3.007</source>
        <translation>Acerca de Torvane PTZ Identity Camera 3.007</translation>
    </message>
    <message>
        <source>Torvane PTZ Idenitity 3.006</source>
        <translation>Torvane PTZ Identity 3.006</translation>
    </message>
    <message>
        <source>Control station for the motorised identity camera</source>
        <translation>Puesto de control de la cámara motorizada de identificación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>Photograph under review</source>
        <translation>Foto en revisión</translation>
    </message>
    <message>
        <source>Live picture</source>
        <translation>Imagen en vivo</translation>
    </message>
    <message>
        <source>face centre</source>
        <translation>centro de la cara</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 in place</source>
        <translation>%1 en su sitio</translation>
    </message>
    <message>
        <source>%1 not in place</source>
        <translation>%1 fuera de sitio</translation>
    </message>
    <message>
        <source>Framing guide: %1</source>
        <translation>Guía de encuadre: %1</translation>
    </message>
    <message>
        <source>Photograph delivered to the clipboard</source>
        <translation>Foto copiada al portapapeles</translation>
    </message>
    <message>
        <source>Photograph saved as %1</source>
        <translation>Foto guardada como %1</translation>
    </message>
    <message>
        <source>Photograph discarded</source>
        <translation>Foto descartada</translation>
    </message>
    <message>
        <source>Photograph not saved</source>
        <translation>Foto no guardada</translation>
    </message>
    <message>
        <source>No photograph: the camera gave no picture</source>
        <translation>Sin foto: la cámara no envió ninguna imagen</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Incorrecto</translation>
    </message>
    <message>
        <source>No picture from the camera</source>
        <translation>No llega imagen de la cámara</translation>
    </message>
    <message>
        <source>The camera&apos;s picture is back</source>
        <translation>Vuelve la imagen de la cámara</translation>
    </message>
</context>
<context>
    <name>AccessibleName</name>
    <message>
        <source>Step up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Step down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Tilt up</source>
        <translation>Inclinar hacia arriba</translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>Tilt down</source>
        <translation>Inclinar hacia abajo</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Más oscuro</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Más claro</translation>
    </message>
    <message>
        <source>Subject distance</source>
        <translation>Distancia a la persona</translation>
    </message>
    <message>
        <source>Red correction</source>
        <translation>Corrección del rojo</translation>
    </message>
    <message>
        <source>Blue correction</source>
        <translation>Corrección del azul</translation>
    </message>
    <message>
        <source>Red correction value</source>
        <translation>Valor de corrección del rojo</translation>
    </message>
    <message>
        <source>Blue correction value</source>
        <translation>Valor de corrección del azul</translation>
    </message>
    <message>
        <source>How to set the offset</source>
        <translation>Cómo fijar el desplazamiento</translation>
    </message>
</context>
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>Before Capture</source>
        <translation>Antes de captura</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Tras la captura</translation>
    </message>
    <message>
        <source>Zoom, Iris, Color Lock</source>
        <translation>Bloqueo zoom, iris, color</translation>
    </message>
    <message>
        <source>Lock Zoom</source>
        <translation>Bloquear zoom</translation>
    </message>
    <message>
        <source>Lock Iris</source>
        <translation>Bloquear iris</translation>
    </message>
    <message>
        <source>Lock Color</source>
        <translation>Bloquear color</translation>
    </message>
    <message>
        <source>Store Zoom Presets</source>
        <translation>Guardar zooms</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Posición 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Posición 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Posición 3</translation>
    </message>
    <message>
        <source>Fine Zoom Control</source>
        <translation>Zoom fino</translation>
    </message>
    <message>
        <source>User Interface</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <source>Law Enforcement</source>
        <translation>Policial</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Live Capture Speed/Quality</source>
        <translation>En vivo: velocidad/calidad</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Mejor</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Valores std.</translation>
    </message>
</context>
<context>
    <name>AutoPositionPage</name>
    <message>
        <source>Auto Position</source>
        <translation>Posición auto</translation>
    </message>
    <message>
        <source>Pan/Tilt Direction</source>
        <translation>Dirección giro/inclin.</translation>
    </message>
    <message>
        <source>Tilt Reverse</source>
        <translation>Invertir inclinación</translation>
    </message>
    <message>
        <source>Pan Reverse</source>
        <translation>Invertir giro</translation>
    </message>
    <message>
        <source>Set Center Offset</source>
        <translation>Desplazar el centro</translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>Despl. X</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Despl. Y</translation>
    </message>
    <message>
        <source>--------- Center Face Feature ---------- </source>
        <translation>------ Centrar un rasgo de la cara ------ </translation>
    </message>
    <message>
        <source>1. Position cursor on face feature </source>
        <translation>1. Ponga el puntero sobre el rasgo </translation>
    </message>
    <message>
        <source>2. Double click left mouse button  </source>
        <translation>2. Haga doble clic con el botón izquierdo  </translation>
    </message>
    <message>
        <source>3. Face feature will center to X,Y </source>
        <translation>3. El rasgo se centra en X,Y </translation>
    </message>
    <message>
        <source>--------- Move Face Feature ----------   </source>
        <translation>------ Mover un rasgo de la cara ------   </translation>
    </message>
    <message>
        <source>2. Hold down left mouse button     </source>
        <translation>2. Mantenga pulsado el botón izquierdo     </translation>
    </message>
    <message>
        <source>3. Drag cursor to desired location </source>
        <translation>3. Arrastre hasta el lugar deseado </translation>
    </message>
    <message>
        <source>4. Release left mouse button       </source>
        <translation>4. Suelte el botón izquierdo       </translation>
    </message>
    <message>
        <source>--------- Set X,Y Offsets ---------------- </source>
        <translation>------ Fijar los desplazamientos X,Y ------ </translation>
    </message>
    <message>
        <source>1. Click SetOffset button                </source>
        <translation>1. Pulse el botón «Fijar»                </translation>
    </message>
    <message>
        <source>2. Move cursor to desired location  </source>
        <translation>2. Lleve el puntero al lugar deseado  </translation>
    </message>
    <message>
        <source>3. Click left mouse button               </source>
        <translation>3. Haga clic con el botón izquierdo               </translation>
    </message>
</context>
<context>
    <name>CDialogEnterFileName</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ya existe. ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>Enter the name of the photograph&apos;s file.</source>
        <translation>Escriba el nombre del archivo de la foto.</translation>
    </message>
    <message>
        <source>A file name cannot contain &quot;/&quot;: type the name alone, the folder is chosen on the Capture Type page.</source>
        <translation>Un nombre de archivo no puede contener «/»: escriba solo el nombre; la carpeta se elige en la página «Captura».</translation>
    </message>
    <message>
        <source>A file name cannot start with &quot;.&quot;: such a file would be hidden.</source>
        <translation>Un nombre de archivo no puede empezar por «.»: el archivo quedaría oculto.</translation>
    </message>
    <message>
        <source>The name is too long for a file: at most 251 characters.</source>
        <translation>El nombre es demasiado largo para un archivo: como máximo 251 caracteres.</translation>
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
        <translation>Salida</translation>
    </message>
    <message>
        <source>Clip Board (Twain)</source>
        <translation>Portapapeles (Twain)</translation>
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
        <translation>Factor de compresión</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Fixed File Name</source>
        <translation>Nombre fijo</translation>
    </message>
    <message>
        <source>User File Name</source>
        <translation>Nombre a elegir</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Carpeta…</translation>
    </message>
    <message>
        <source>Fixed File Name and Path</source>
        <translation>Nombre y ruta fijos</translation>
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
        <translation>Sin recorte</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personal</translation>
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
        <translation>Escalar</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>Tipo de cámara</translation>
    </message>
</context>
<context>
    <name>Distance</name>
    <message>
        <source>under %1 feet</source>
        <translation>menos de %1 pies</translation>
    </message>
    <message>
        <source>%1 feet</source>
        <translation>%1 pies</translation>
    </message>
    <message>
        <source>%1 foot</source>
        <translation>%1 pie</translation>
    </message>
    <message>
        <source>under %1 inches</source>
        <translation>menos de %1 pulgadas</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1 pulgadas</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1 pulg.</translation>
    </message>
</context>
<context>
    <name>FileNameDialog</name>
    <message>
        <source>Enter file Name</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Tonos piel</translation>
    </message>
    <message>
        <source>Live Picture</source>
        <translation>Imagen en vivo</translation>
    </message>
    <message>
        <source>Live Red</source>
        <translation>Rojo vivo</translation>
    </message>
    <message>
        <source>Live Blue</source>
        <translation>Azul vivo</translation>
    </message>
    <message>
        <source>Live Color</source>
        <translation>Color vivo</translation>
    </message>
    <message>
        <source>Flash Picture</source>
        <translation>Imagen con flash</translation>
    </message>
    <message>
        <source>Flash Red</source>
        <translation>Rojo flash</translation>
    </message>
    <message>
        <source>Flash Blue</source>
        <translation>Azul flash</translation>
    </message>
    <message>
        <source>Flash Color</source>
        <translation>Color flash</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Balance de blancos</translation>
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
        <translation>Corrección de flash</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Fluorescente</translation>
    </message>
    <message>
        <source>Pan/Tilt/Zoom Speed</source>
        <translation>Velocidad de giro/inclinación/zoom</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Valores std.</translation>
    </message>
</context>
<context>
    <name>Framing</name>
    <message>
        <source>Framed</source>
        <translation>Encuadrado</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>No se encontró ninguna cara</translation>
    </message>
    <message>
        <source>Move the subject closer</source>
        <translation>Acerque a la persona</translation>
    </message>
    <message>
        <source>Move the subject back</source>
        <translation>Aleje a la persona</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Looking for a face</source>
        <translation>Buscando una cara</translation>
    </message>
    <message>
        <source>Eyes closed</source>
        <translation>Ojos cerrados</translation>
    </message>
    <message>
        <source>Turn your head slightly right</source>
        <translation>Gire un poco la cabeza a la derecha</translation>
    </message>
    <message>
        <source>Turn your head slightly left</source>
        <translation>Gire un poco la cabeza a la izquierda</translation>
    </message>
    <message>
        <source>Head straight, please</source>
        <translation>Mantenga la cabeza recta, por favor</translation>
    </message>
    <message>
        <source>Neutral expression, please</source>
        <translation>Expresión neutra, por favor</translation>
    </message>
    <message>
        <source>Glare on the glasses</source>
        <translation>Reflejo en las gafas</translation>
    </message>
</context>
<context>
    <name>FramingGuide</name>
    <message>
        <source>crown</source>
        <translation>coronilla</translation>
    </message>
    <message>
        <source>eyes</source>
        <translation>ojos</translation>
    </message>
    <message>
        <source>chin</source>
        <translation>barbilla</translation>
    </message>
</context>
<context>
    <name>FramingPage</name>
    <message>
        <source>Framing</source>
        <translation>Encuadre</translation>
    </message>
    <message>
        <source>Show the framing guide</source>
        <translation>Mostrar la guía de encuadre</translation>
    </message>
    <message>
        <source>Head height, % of the picture&apos;s height</source>
        <translation>Altura de la cabeza, % del alto</translation>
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
        <translation>Línea de ojos, % desde abajo</translation>
    </message>
    <message>
        <source>Face centre, +/- % of the width</source>
        <translation>Centro de la cara, +/- % del ancho</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Only save photographs that pass</source>
        <translation>Guardar solo las fotos que cumplan</translation>
    </message>
    <message>
        <source>Write a quality report</source>
        <translation>Escribir un informe de calidad</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Valores std.</translation>
    </message>
    <message>
        <source>Head pose, at most either way; eyes apart, at least</source>
        <translation>Postura de la cabeza, como máximo a cada lado; distancia entre ojos, al menos</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Cabeceo</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Ladeo</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Ojos</translation>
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
        <translation>Capturar cuando esté listo</translation>
    </message>
    <message>
        <source>Give up after</source>
        <translation>Desistir tras</translation>
    </message>
</context>
<context>
    <name>MainCaptureWindow</name>
    <message>
        <source>On the clipboard</source>
        <translation>En el portapapeles</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Guardada: %1</translation>
    </message>
    <message>
        <source>Taking the photograph…</source>
        <translation>Tomando la foto…</translation>
    </message>
    <message>
        <source>Blink: taking it again</source>
        <translation>Parpadeo: se repite la foto</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Flash Brightness</source>
        <translation>Brillo del flash</translation>
    </message>
    <message>
        <source>Live Brightness</source>
        <translation>Brillo en vivo</translation>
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
        <translation>No</translation>
    </message>
    <message>
        <source>Flash On</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Preview Capture</source>
        <translation>Revisar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>Distancia</translation>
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
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Color Correction</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Zoom Control</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Posición 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Posición 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Posición 3</translation>
    </message>
    <message>
        <source>Manual Zoom</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation>&amp;Encuadrar</translation>
    </message>
    <message>
        <source>Photograph checks</source>
        <translation>Comprobaciones</translation>
    </message>
    <message>
        <source>This camera cannot pan: it offers no pan control</source>
        <translation>Esta cámara no puede girar: no ofrece control de giro</translation>
    </message>
    <message>
        <source>This camera cannot tilt: it offers no tilt control</source>
        <translation>Esta cámara no puede inclinarse: no ofrece control de inclinación</translation>
    </message>
    <message>
        <source>This camera cannot zoom: it offers no zoom control</source>
        <translation>Esta cámara no puede hacer zoom: no ofrece control de zoom</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>&amp;Descartar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Capture when &amp;ready</source>
        <translation>Capturar cuando esté &amp;listo</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Iris is Locked, see Administrator</source>
        <translation>El iris está bloqueado. Consulte al administrador.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Failure to start device</source>
        <translation>No se pudo iniciar el dispositivo</translation>
    </message>
    <message>
        <source>Error 0</source>
        <translation>Error 0</translation>
    </message>
    <message>
        <source>Error 101 in Init_Camera</source>
        <translation>Error 101 en Init_Camera</translation>
    </message>
    <message>
        <source>Error 101</source>
        <translation>Error 101</translation>
    </message>
    <message>
        <source>Auto Focus Off</source>
        <translation>Enfoque automático desactivado</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>APAGADO</translation>
    </message>
    <message>
        <source>Enhanced Zoom Camera detected, Install Enhanced Zoom Software</source>
        <translation>Se detectó una cámara con zoom ampliado. Instale el software de zoom ampliado.</translation>
    </message>
    <message>
        <source>Software Version Probelem</source>
        <translation>Problema de versión del software</translation>
    </message>
    <message>
        <source>Camera not found, Close and restart application </source>
        <translation>No se encuentra la cámara. Cierre y vuelva a abrir la aplicación.</translation>
    </message>
    <message>
        <source>Key Down</source>
        <translation>Tecla pulsada</translation>
    </message>
    <message>
        <source>Save PTZ Position</source>
        <translation>Guardar la posición PTZ</translation>
    </message>
    <message>
        <source>No picture from the camera. Nothing was saved.</source>
        <translation>La cámara no envió ninguna imagen. No se guardó nada.</translation>
    </message>
    <message>
        <source>Error in quality report save</source>
        <translation>Error al guardar el informe de calidad</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Introduzca un número entero.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>Introduzca un número entero entre 0 y 255.</translation>
    </message>
    <message>
        <source>Error in JPG file save</source>
        <translation>Error al guardar el archivo JPG</translation>
    </message>
    <message>
        <source>Error in BMP file save</source>
        <translation>Error al guardar el archivo BMP</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Installed Camera Type Does Not Support Auto Positioning</source>
        <translation>El tipo de cámara instalado no admite el posicionamiento automático</translation>
    </message>
    <message>
        <source>Zoom Locked</source>
        <translation>Zoom bloqueado</translation>
    </message>
    <message>
        <source>Zoom is locked, See administrator</source>
        <translation>El zoom está bloqueado. Consulte al administrador.</translation>
    </message>
    <message>
        <source>Zoom is locked. See administrator.</source>
        <translation>El zoom está bloqueado. Consulte al administrador.</translation>
    </message>
    <message>
        <source>&amp;About Torvane PTZ Identity Camera 3-007</source>
        <translation>&amp;Acerca de Torvane PTZ Identity Camera 3-007</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Dialog</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>PhotographChecks</name>
    <message>
        <source>Only photographs that pass may be saved</source>
        <translation>Solo se pueden guardar las fotos que cumplan</translation>
    </message>
    <message>
        <source>any</source>
        <translation>cualquiera</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Caras</translation>
    </message>
    <message>
        <source>Head height</source>
        <translation>Altura de cabeza</translation>
    </message>
    <message>
        <source>Eye line</source>
        <translation>Línea de ojos</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centrado</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Iluminación</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>no face found</source>
        <translation>no se encontró ninguna cara</translation>
    </message>
    <message>
        <source>too little of it in the picture</source>
        <translation>se ve muy poco en la imagen</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>No se encontró ninguna cara</translation>
    </message>
    <message>
        <source>One face</source>
        <translation>Una cara</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>al menos %1</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>como máximo %1</translation>
    </message>
    <message>
        <source>%1 not measured: %2</source>
        <translation>%1 sin medir: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n faces in the picture</source>
        <translation>
            <numerusform>%n cara en la imagen</numerusform>
            <numerusform>%n caras en la imagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Head height %1</source>
        <translation>Altura de la cabeza %1</translation>
    </message>
    <message>
        <source>Face too small: %1 of the height, want %2</source>
        <translation>Cara demasiado pequeña: %1 del alto, se pide %2</translation>
    </message>
    <message>
        <source>Face too large: %1 of the height, want %2</source>
        <translation>Cara demasiado grande: %1 del alto, se pide %2</translation>
    </message>
    <message>
        <source>Eye line %1 up the height</source>
        <translation>Línea de ojos al %1 del alto</translation>
    </message>
    <message>
        <source>Eyes too low: %1 up the height, want %2</source>
        <translation>Ojos demasiado bajos: al %1 del alto, se pide %2</translation>
    </message>
    <message>
        <source>Eyes too high: %1 up the height, want %2</source>
        <translation>Ojos demasiado altos: al %1 del alto, se pide %2</translation>
    </message>
    <message>
        <source>Face centred: %1 across</source>
        <translation>Cara centrada: al %1 del ancho</translation>
    </message>
    <message>
        <source>Face off centre to the left: %1 across, want %2</source>
        <translation>Cara desplazada a la izquierda: al %1 del ancho, se pide %2</translation>
    </message>
    <message>
        <source>Face off centre to the right: %1 across, want %2</source>
        <translation>Cara desplazada a la derecha: al %1 del ancho, se pide %2</translation>
    </message>
    <message>
        <source>Sharpness %1</source>
        <translation>Nitidez %1</translation>
    </message>
    <message>
        <source>Picture blurred: sharpness %1, want %2</source>
        <translation>Imagen borrosa: nitidez %1, se pide %2</translation>
    </message>
    <message>
        <source>Face too dark: mean %1 of 255, want %2</source>
        <translation>Cara demasiado oscura: media %1 de 255, se pide %2</translation>
    </message>
    <message>
        <source>Face too bright: mean %1 of 255, want %2</source>
        <translation>Cara demasiado clara: media %1 de 255, se pide %2</translation>
    </message>
    <message>
        <source>Face too bright: %1 of it burnt out, want at most %2</source>
        <translation>Cara demasiado clara: %1 quemado, se pide como máximo %2</translation>
    </message>
    <message>
        <source>Face too dark: %1 of it black, want at most %2</source>
        <translation>Cara demasiado oscura: %1 en negro, se pide como máximo %2</translation>
    </message>
    <message>
        <source>Exposure mean %1 of 255</source>
        <translation>Exposición: media %1 de 255</translation>
    </message>
    <message>
        <source>Evenly lit: halves within %1</source>
        <translation>Iluminación uniforme: mitades dentro del %1</translation>
    </message>
    <message>
        <source>Lit from one side: one half %1 darker, want %2</source>
        <translation>Luz de un lado: una mitad %1 más oscura, se pide %2</translation>
    </message>
    <message>
        <source>Plain background: spread %1 grey levels</source>
        <translation>Fondo liso: dispersión de %1 niveles de gris</translation>
    </message>
    <message>
        <source>Busy background: spread %1 grey levels, want %2</source>
        <translation>Fondo recargado: dispersión de %1 niveles de gris, se pide %2</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Ojos</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Boca</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Expresión</translation>
    </message>
    <message>
        <source>Head turn</source>
        <translation>Giro de la cabeza</translation>
    </message>
    <message>
        <source>Head nod</source>
        <translation>Cabeceo</translation>
    </message>
    <message>
        <source>Head tilt</source>
        <translation>Ladeo de la cabeza</translation>
    </message>
    <message>
        <source>Eye distance</source>
        <translation>Distancia entre ojos</translation>
    </message>
    <message>
        <source>Glare</source>
        <translation>Reflejo</translation>
    </message>
    <message>
        <source>Red eye</source>
        <translation>Ojos rojos</translation>
    </message>
    <message>
        <source>Whole head</source>
        <translation>Cabeza completa</translation>
    </message>
    <message>
        <source>Eyes open: %1</source>
        <translation>Ojos abiertos: %1</translation>
    </message>
    <message>
        <source>Eyes closed or half closed: opening %1, want %2</source>
        <translation>Ojos cerrados o entrecerrados: apertura %1, se pide %2</translation>
    </message>
    <message>
        <source>Mouth closed</source>
        <translation>Boca cerrada</translation>
    </message>
    <message>
        <source>Mouth open: lips %1 of its width apart, want %2</source>
        <translation>Boca abierta: labios separados %1 de su anchura, se pide %2</translation>
    </message>
    <message>
        <source>Neutral expression</source>
        <translation>Expresión neutra</translation>
    </message>
    <message>
        <source>Smiling: mouth corners raised %1 of the eye distance, want %2</source>
        <translation>Sonrisa: comisuras elevadas %1 de la distancia entre ojos, se pide %2</translation>
    </message>
    <message>
        <source>Smiling: mouth %1 of the eye distance wide, want at most %2</source>
        <translation>Sonrisa: boca de %1 de la distancia entre ojos de ancho, se pide como máximo %2</translation>
    </message>
    <message>
        <source>Facing the camera: turned %1°</source>
        <translation>Mirando a la cámara: giro %1°</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s right: %1°, want %2</source>
        <translation>Cabeza girada hacia la derecha de la imagen: %1°, se pide %2</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s left: %1°, want %2</source>
        <translation>Cabeza girada hacia la izquierda de la imagen: %1°, se pide %2</translation>
    </message>
    <message>
        <source>Head level: nodded %1°</source>
        <translation>Cabeza nivelada: cabeceo %1°</translation>
    </message>
    <message>
        <source>Chin raised: %1°, want %2</source>
        <translation>Barbilla levantada: %1°, se pide %2</translation>
    </message>
    <message>
        <source>Chin lowered: %1°, want %2</source>
        <translation>Barbilla bajada: %1°, se pide %2</translation>
    </message>
    <message>
        <source>Head upright: tilted %1°</source>
        <translation>Cabeza erguida: ladeo %1°</translation>
    </message>
    <message>
        <source>Head tilted clockwise: %1°, want %2</source>
        <translation>Cabeza ladeada en sentido horario: %1°, se pide %2</translation>
    </message>
    <message>
        <source>Head tilted anticlockwise: %1°, want %2</source>
        <translation>Cabeza ladeada en sentido antihorario: %1°, se pide %2</translation>
    </message>
    <message>
        <source>Eyes %1 px apart</source>
        <translation>Ojos a %1 px de distancia</translation>
    </message>
    <message>
        <source>No glare on the eyes</source>
        <translation>Sin reflejos en los ojos</translation>
    </message>
    <message>
        <source>Glare on the glasses: %1 of a lens burnt out, want %2</source>
        <translation>Reflejo en las gafas: %1 de una lente quemada, se pide %2</translation>
    </message>
    <message>
        <source>No red eye</source>
        <translation>Sin ojos rojos</translation>
    </message>
    <message>
        <source>Red eye: %1 of a pupil red, want %2</source>
        <translation>Ojos rojos: %1 de una pupila roja, se pide %2</translation>
    </message>
    <message>
        <source>Whole head in the picture</source>
        <translation>Cabeza completa en la imagen</translation>
    </message>
    <message>
        <source>Head cut off: crown or chin outside the picture</source>
        <translation>Cabeza cortada: coronilla o barbilla fuera de la imagen</translation>
    </message>
    <message>
        <source>Face too small: eyes %1 px apart, want %2</source>
        <translation>Cara demasiado pequeña: ojos a %1 px, se pide %2</translation>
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
        <translation>No está listo: %1 siguió fallando</translation>
    </message>
    <message>
        <source>Waiting until ready</source>
        <translation>Esperando a que esté listo</translation>
    </message>
    <message>
        <source>Waiting: %1</source>
        <translation>Esperando: %1</translation>
    </message>
</context>
</TS>
