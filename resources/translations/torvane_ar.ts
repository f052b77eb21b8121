<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Torvane PTZ Identity Camera 3.007</source>
        <translation>حول Torvane PTZ Identity Camera 3.007</translation>
    </message>
    <message>
        <source>Torvane PTZ Idenitity 3.006</source>
        <translation>Torvane PTZ Identity 3.006</translation>
    </message>
    <message>
        <source>Control station for the motorised identity camera</source>
        <translation>محطة التحكم في كاميرا الهوية الآلية</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>Photograph under review</source>
        <translation>صورة قيد المراجعة</translation>
    </message>
    <message>
        <source>Live picture</source>
        <translation>الصورة الحية</translation>
    </message>
    <message>
        <source>face centre</source>
        <translation>مركز الوجه</translation>
    </message>
    <message>
        <source>, </source>
        <translation>، </translation>
    </message>
    <message>
        <source>%1 in place</source>
        <translation>%1 في موضعه</translation>
    </message>
    <message>
        <source>%1 not in place</source>
        <translation>%1 ليس في موضعه</translation>
    </message>
    <message>
        <source>Framing guide: %1</source>
        <translation>دليل التأطير: %1</translation>
    </message>
    <message>
        <source>Photograph delivered to the clipboard</source>
        <translation>تم نسخ الصورة إلى الحافظة</translation>
    </message>
    <message>
        <source>Photograph saved as %1</source>
        <translation>حُفظت الصورة باسم %1</translation>
    </message>
    <message>
        <source>Photograph discarded</source>
        <translation>تم تجاهل الصورة</translation>
    </message>
    <message>
        <source>Photograph not saved</source>
        <translation>لم تُحفظ الصورة</translation>
    </message>
    <message>
        <source>No photograph: the camera gave no picture</source>
        <translation>لا صورة: لم ترسل الكاميرا أي صورة</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>ناجح</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>فاشل</translation>
    </message>
    <message>
        <source>No picture from the camera</source>
        <translation>لا توجد صورة من الكاميرا</translation>
    </message>
    <message>
        <source>The camera&apos;s picture is back</source>
        <translation>عادت صورة الكاميرا</translation>
    </message>
</context>
<context>
    <name>AccessibleName</name>
    <message>
        <source>Step up</source>
        <translation>زيادة</translation>
    </message>
    <message>
        <source>Step down</source>
        <translation>إنقاص</translation>
    </message>
    <message>
        <source>Tilt up</source>
        <translation>إمالة للأعلى</translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation>دوران لليسار</translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation>دوران لليمين</translation>
    </message>
    <message>
        <source>Tilt down</source>
        <translation>إمالة للأسفل</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>أغمق</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>تكبير</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>أفتح</translation>
    </message>
    <message>
        <source>Subject distance</source>
        <translation>المسافة إلى الشخص</translation>
    </message>
    <message>
        <source>Red correction</source>
        <translation>تصحيح الأحمر</translation>
    </message>
    <message>
        <source>Blue correction</source>
        <translation>تصحيح الأزرق</translation>
    </message>
    <message>
        <source>Red correction value</source>
        <translation>قيمة تصحيح الأحمر</translation>
    </message>
    <message>
        <source>Blue correction value</source>
        <translation>قيمة تصحيح الأزرق</translation>
    </message>
    <message>
        <source>How to set the offset</source>
        <translation>كيفية تعيين الإزاحة</translation>
    </message>
</context>
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation>متقدم</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>الحدّة</translation>
    </message>
    <message>
        <source>Before Capture</source>
        <translation>قبل الالتقاط</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>بعد الالتقاط</translation>
    </message>
    <message>
        <source>Zoom, Iris, Color Lock</source>
        <translation>قفل التكبير والقزحية واللون</translation>
    </message>
    <message>
        <source>Lock Zoom</source>
        <translation>قفل التكبير</translation>
    </message>
    <message>
        <source>Lock Iris</source>
        <translation>قفل القزحية</translation>
    </message>
    <message>
        <source>Lock Color</source>
        <translation>قفل اللون</translation>
    </message>
    <message>
        <source>Store Zoom Presets</source>
        <translation>حفظ إعدادات التكبير</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>الإعداد 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>الإعداد 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>الإعداد 3</translation>
    </message>
    <message>
        <source>Fine Zoom Control</source>
        <translation>تكبير دقيق</translation>
    </message>
    <message>
        <source>User Interface</source>
        <translation>واجهة المستخدم</translation>
    </message>
    <message>
        <source>Law Enforcement</source>
        <translation>الشرطة</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>قياسي</translation>
    </message>
    <message>
        <source>Live Capture Speed/Quality</source>
        <translation>البث المباشر: السرعة/الجودة</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>الأسرع</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>الأفضل</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>الافتراضي</translation>
    </message>
</context>
<context>
    <name>AutoPositionPage</name>
    <message>
        <source>Auto Position</source>
        <translation>الوضع التلقائي</translation>
    </message>
    <message>
        <source>Pan/Tilt Direction</source>
        <translation>اتجاه الدوران/الإمالة</translation>
    </message>
    <message>
        <source>Tilt Reverse</source>
        <translation>عكس الإمالة</translation>
    </message>
    <message>
        <source>Pan Reverse</source>
        <translation>عكس الدوران</translation>
    </message>
    <message>
        <source>Set Center Offset</source>
        <translation>إزاحة المركز</translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation>تعيين</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>إزاحة س</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>إزاحة ص</translation>
    </message>
    <message>
        <source>--------- Center Face Feature ---------- </source>
        <translation>------ توسيط ملمح من الوجه ------ </translation>
    </message>
    <message>
        <source>1. Position cursor on face feature </source>
        <translation>1. ضع المؤشر على ملمح الوجه </translation>
    </message>
    <message>
        <source>2. Double click left mouse button  </source>
        <translation>2. انقر نقرًا مزدوجًا بزر الفأرة الأيسر  </translation>
    </message>
    <message>
        <source>3. Face feature will center to X,Y </source>
        <translation>3. يتوسط الملمح عند س،ص </translation>
    </message>
    <message>
        <source>--------- Move Face Feature ----------   </source>
        <translation>------ تحريك ملمح من الوجه ------   </translation>
    </message>
    <message>
        <source>2. Hold down left mouse button     </source>
        <translation>2. اضغط مع الاستمرار على الزر الأيسر     </translation>
    </message>
    <message>
        <source>3. Drag cursor to desired location </source>
        <translation>3. اسحب المؤشر إلى الموضع المطلوب </translation>
    </message>
    <message>
        <source>4. Release left mouse button       </source>
        <translation>4. حرر زر الفأرة الأيسر       </translation>
    </message>
    <message>
        <source>--------- Set X,Y Offsets ---------------- </source>
        <translation>------ تعيين إزاحتي س،ص ------ </translation>
    </message>
    <message>
        <source>1. Click SetOffset button                </source>
        <translation>1. انقر زر «تعيين»                </translation>
    </message>
    <message>
        <source>2. Move cursor to desired location  </source>
        <translation>2. حرّك المؤشر إلى الموضع المطلوب  </translation>
    </message>
    <message>
        <source>3. Click left mouse button               </source>
        <translation>3. انقر بزر الفأرة الأيسر               </translation>
    </message>
</context>
<context>
    <name>CDialogEnterFileName</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 موجود بالفعل. هل تريد استبداله؟</translation>
    </message>
    <message>
        <source>Enter the name of the photograph&apos;s file.</source>
        <translation>أدخل اسم ملف الصورة.</translation>
    </message>
    <message>
        <source>A file name cannot contain &quot;/&quot;: type the name alone, the folder is chosen on the Capture Type page.</source>
        <translation>لا يمكن أن يحتوي اسم الملف على «/»: اكتب الاسم وحده، فالمجلد يُختار في صفحة «نوع الالتقاط».</translation>
    </message>
    <message>
        <source>A file name cannot start with &quot;.&quot;: such a file would be hidden.</source>
        <translation>لا يمكن أن يبدأ اسم الملف بـ «.»: سيصبح الملف مخفيًا.</translation>
    </message>
    <message>
        <source>The name is too long for a file: at most 251 characters.</source>
        <translation>الاسم طويل جدًا لملف: 251 حرفًا على الأكثر.</translation>
    </message>
</context>
<context>
    <name>CaptureTypePage</name>
    <message>
        <source>Capture Type</source>
        <translation>نوع الالتقاط</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>الإخراج</translation>
    </message>
    <message>
        <source>Clip Board (Twain)</source>
        <translation>الحافظة (Twain)</translation>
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
        <translation>معامل الضغط</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>اسم الملف</translation>
    </message>
    <message>
        <source>Fixed File Name</source>
        <translation>اسم ثابت</translation>
    </message>
    <message>
        <source>User File Name</source>
        <translation>اسم يحدده المستخدم</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>اختر المسار</translation>
    </message>
    <message>
        <source>Fixed File Name and Path</source>
        <translation>الاسم والمسار الثابتان</translation>
    </message>
</context>
<context>
    <name>CropPage</name>
    <message>
        <source>Crop</source>
        <translation>القص</translation>
    </message>
    <message>
        <source>No Cropping</source>
        <translation>بلا قص</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>مخصص</translation>
    </message>
    <message>
        <source>Horizonal</source>
        <translation>أفقي</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>رأسي</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>تغيير الحجم</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>التدوير</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>نوع الكاميرا</translation>
    </message>
</context>
<context>
    <name>Distance</name>
    <message>
        <source>under %1 feet</source>
        <translation>أقل من %1 قدم</translation>
    </message>
    <message>
        <source>%1 feet</source>
        <translation>%1 قدم</translation>
    </message>
    <message>
        <source>%1 foot</source>
        <translation>%1 قدم</translation>
    </message>
    <message>
        <source>under %1 inches</source>
        <translation>أقل من %1 بوصة</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1 بوصة</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1 بوصة</translation>
    </message>
</context>
<context>
    <name>FileNameDialog</name>
    <message>
        <source>Enter file Name</source>
        <translation>أدخل اسم الملف</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>المسار</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>اسم الملف</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>نوع الملف</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>FleshTonesPage</name>
    <message>
        <source>Flesh Tones</source>
        <translation>ألوان البشرة</translation>
    </message>
    <message>
        <source>Live Picture</source>
        <translation>الصورة الحية</translation>
    </message>
    <message>
        <source>Live Red</source>
        <translation>أحمر حي</translation>
    </message>
    <message>
        <source>Live Blue</source>
        <translation>أزرق حي</translation>
    </message>
    <message>
        <source>Live Color</source>
        <translation>لون حي</translation>
    </message>
    <message>
        <source>Flash Picture</source>
        <translation>صورة بالفلاش</translation>
    </message>
    <message>
        <source>Flash Red</source>
        <translation>أحمر فلاش</translation>
    </message>
    <message>
        <source>Flash Blue</source>
        <translation>أزرق فلاش</translation>
    </message>
    <message>
        <source>Flash Color</source>
        <translation>لون فلاش</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>توازن الأبيض</translation>
    </message>
    <message>
        <source>Auto White</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>يدوي</translation>
    </message>
    <message>
        <source>Accurate</source>
        <translation>دقيق</translation>
    </message>
    <message>
        <source>Flash Color Correction</source>
        <translation>تصحيح لون الفلاش</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>افتراضي</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>فلوري</translation>
    </message>
    <message>
        <source>Pan/Tilt/Zoom Speed</source>
        <translation>سرعة الدوران/الإمالة/التكبير</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>بطيء</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>سريع</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>الافتراضي</translation>
    </message>
</context>
<context>
    <name>Framing</name>
    <message>
        <source>Framed</source>
        <translation>تم التأطير</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>لم يُعثر على وجه</translation>
    </message>
    <message>
        <source>Move the subject closer</source>
        <translation>قرّب الشخص</translation>
    </message>
    <message>
        <source>Move the subject back</source>
        <translation>أبعد الشخص</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>توقف</translation>
    </message>
    <message>
        <source>Looking for a face</source>
        <translation>جارٍ البحث عن وجه</translation>
    </message>
    <message>
        <source>Eyes closed</source>
        <translation>العينان مغمضتان</translation>
    </message>
    <message>
        <source>Turn your head slightly right</source>
        <translation>أدر رأسك قليلاً إلى اليمين</translation>
    </message>
    <message>
        <source>Turn your head slightly left</source>
        <translation>أدر رأسك قليلاً إلى اليسار</translation>
    </message>
    <message>
        <source>Head straight, please</source>
        <translation>أبقِ رأسك مستقيماً من فضلك</translation>
    </message>
    <message>
        <source>Neutral expression, please</source>
        <translation>تعبير محايد من فضلك</translation>
    </message>
    <message>
        <source>Glare on the glasses</source>
        <translation>انعكاس على النظارة</translation>
    </message>
</context>
<context>
    <name>FramingGuide</name>
    <message>
        <source>crown</source>
        <translation>قمة الرأس</translation>
    </message>
    <message>
        <source>eyes</source>
        <translation>العينان</translation>
    </message>
    <message>
        <source>chin</source>
        <translation>الذقن</translation>
    </message>
</context>
<context>
    <name>FramingPage</name>
    <message>
        <source>Framing</source>
        <translation>التأطير</translation>
    </message>
    <message>
        <source>Show the framing guide</source>
        <translation>إظهار دليل التأطير</translation>
    </message>
    <message>
        <source>Head height, % of the picture&apos;s height</source>
        <translation>ارتفاع الرأس، % من ارتفاع الصورة</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>الأدنى</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>الأقصى</translation>
    </message>
    <message>
        <source>Eye line, % of the height from the bottom</source>
        <translation>خط العينين، % من الارتفاع من الأسفل</translation>
    </message>
    <message>
        <source>Face centre, +/- % of the width</source>
        <translation>مركز الوجه، +/- % من العرض</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>ضمن</translation>
    </message>
    <message>
        <source>Only save photographs that pass</source>
        <translation>احفظ الصور المقبولة فقط</translation>
    </message>
    <message>
        <source>Write a quality report</source>
        <translation>اكتب تقرير الجودة</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>الافتراضي</translation>
    </message>
    <message>
        <source>Head pose, at most either way; eyes apart, at least</source>
        <translation>وضع الرأس، بحدٍّ أقصى في كل اتجاه؛ المسافة بين العينين، بحدٍّ أدنى</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>دوران</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>إيماءة</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>ميل</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>العينان</translation>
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
        <translation>%1 بكسل</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 ث</translation>
    </message>
    <message>
        <source>Capture when ready</source>
        <translation>الالتقاط عند الجاهزية</translation>
    </message>
    <message>
        <source>Give up after</source>
        <translation>التوقف بعد</translation>
    </message>
</context>
<context>
    <name>MainCaptureWindow</name>
    <message>
        <source>On the clipboard</source>
        <translation>في الحافظة</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>حُفظت: %1</translation>
    </message>
    <message>
        <source>Taking the photograph…</source>
        <translation>جارٍ التقاط الصورة…</translation>
    </message>
    <message>
        <source>Blink: taking it again</source>
        <translation>رمشة: إعادة الالتقاط</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Flash Brightness</source>
        <translation>سطوع الفلاش</translation>
    </message>
    <message>
        <source>Live Brightness</source>
        <translation>السطوع الحي</translation>
    </message>
    <message>
        <source>Torvane PTZ Identity Camera</source>
        <translation>Torvane PTZ Identity Camera</translation>
    </message>
    <message>
        <source>&amp;CAPTURE</source>
        <translation>التقاط(&amp;C)</translation>
    </message>
    <message>
        <source>Use Flash</source>
        <translation>الفلاش</translation>
    </message>
    <message>
        <source>Flash Off</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Flash On</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Preview Capture</source>
        <translation>معاينة</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>المسافة</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>التكبير</translation>
    </message>
    <message>
        <source>Pan/Tilt</source>
        <translation>دوران/إمالة</translation>
    </message>
    <message>
        <source>&amp;Adjust</source>
        <translation>ضبط(&amp;A)</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>السطوع</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الأصل</translation>
    </message>
    <message>
        <source>Color Correction</source>
        <translation>تصحيح اللون</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>أحمر</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>أزرق</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>افتراضي</translation>
    </message>
    <message>
        <source>Zoom Control</source>
        <translation>التحكم في التكبير</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>الإعداد 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>الإعداد 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>الإعداد 3</translation>
    </message>
    <message>
        <source>Manual Zoom</source>
        <translation>تكبير يدوي</translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation>تأطير(&amp;F)</translation>
    </message>
    <message>
        <source>Photograph checks</source>
        <translation>فحوص الصورة</translation>
    </message>
    <message>
        <source>This camera cannot pan: it offers no pan control</source>
        <translation>لا تستطيع هذه الكاميرا الدوران: لا توفر أي تحكم في الدوران</translation>
    </message>
    <message>
        <source>This camera cannot tilt: it offers no tilt control</source>
        <translation>لا تستطيع هذه الكاميرا الإمالة: لا توفر أي تحكم في الإمالة</translation>
    </message>
    <message>
        <source>This camera cannot zoom: it offers no zoom control</source>
        <translation>لا تستطيع هذه الكاميرا التكبير: لا توفر أي تحكم في التكبير</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>لا تحفظ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>حفظ(&amp;S)</translation>
    </message>
    <message>
        <source>Capture when &amp;ready</source>
        <translation>الالتقاط عند الجاهزية(&amp;R)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Iris is Locked, see Administrator</source>
        <translation>القزحية مقفلة، راجع المسؤول</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>تنبيه</translation>
    </message>
    <message>
        <source>Failure to start device</source>
        <translation>تعذّر تشغيل الجهاز</translation>
    </message>
    <message>
        <source>Error 0</source>
        <translation>الخطأ 0</translation>
    </message>
    <message>
        <source>Error 101 in Init_Camera</source>
        <translation>الخطأ 101 في Init_Camera</translation>
    </message>
    <message>
        <source>Error 101</source>
        <translation>الخطأ 101</translation>
    </message>
    <message>
        <source>Auto Focus Off</source>
        <translation>التركيز التلقائي متوقف</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>متوقف</translation>
    </message>
    <message>
        <source>Enhanced Zoom Camera detected, Install Enhanced Zoom Software</source>
        <translation>تم اكتشاف كاميرا بتكبير محسّن، ثبّت برنامج التكبير المحسّن</translation>
    </message>
    <message>
        <source>Software Version Probelem</source>
        <translation>مشكلة في إصدار البرنامج</translation>
    </message>
    <message>
        <source>Camera not found, Close and restart application </source>
        <translation>لم يُعثر على الكاميرا، أغلق البرنامج وأعد تشغيله</translation>
    </message>
    <message>
        <source>Key Down</source>
        <translation>مفتاح مضغوط</translation>
    </message>
    <message>
        <source>Save PTZ Position</source>
        <translation>حفظ موضع PTZ</translation>
    </message>
    <message>
        <source>No picture from the camera. Nothing was saved.</source>
        <translation>لا توجد صورة من الكاميرا، لم يُحفظ شيء.</translation>
    </message>
    <message>
        <source>Error in quality report save</source>
        <translation>خطأ في حفظ تقرير الجودة</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>يُرجى إدخال عدد صحيح.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>يُرجى إدخال عدد صحيح بين 0 و255.</translation>
    </message>
    <message>
        <source>Error in JPG file save</source>
        <translation>خطأ في حفظ ملف JPG</translation>
    </message>
    <message>
        <source>Error in BMP file save</source>
        <translation>خطأ في حفظ ملف BMP</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Installed Camera Type Does Not Support Auto Positioning</source>
        <translation>نوع الكاميرا المثبّت لا يدعم الوضع التلقائي</translation>
    </message>
    <message>
        <source>Zoom Locked</source>
        <translation>التكبير مقفل</translation>
    </message>
    <message>
        <source>Zoom is locked, See administrator</source>
        <translation>التكبير مقفل، راجع المسؤول</translation>
    </message>
    <message>
        <source>Zoom is locked. See administrator.</source>
        <translation>التكبير مقفل. راجع المسؤول.</translation>
    </message>
    <message>
        <source>&amp;About Torvane PTZ Identity Camera 3-007</source>
        <translation>حول Torvane PTZ Identity Camera 3-007(&amp;A)</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Dialog</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>أدخل كلمة المرور</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>PhotographChecks</name>
    <message>
        <source>Only photographs that pass may be saved</source>
        <translation>لا يُحفظ إلا ما اجتاز الفحص من الصور</translation>
    </message>
    <message>
        <source>any</source>
        <translation>أي قيمة</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>الوجوه</translation>
    </message>
    <message>
        <source>Head height</source>
        <translation>ارتفاع الرأس</translation>
    </message>
    <message>
        <source>Eye line</source>
        <translation>خط العينين</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>التوسيط</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>الحدّة</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>التعريض</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>الإضاءة</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>الخلفية</translation>
    </message>
    <message>
        <source>no face found</source>
        <translation>لم يُعثر على وجه</translation>
    </message>
    <message>
        <source>too little of it in the picture</source>
        <translation>الظاهر منها في الصورة قليل جدًا</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>لم يُعثر على وجه</translation>
    </message>
    <message>
        <source>One face</source>
        <translation>وجه واحد</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>%1 على الأقل</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>%1 على الأكثر</translation>
    </message>
    <message>
        <source>%1 not measured: %2</source>
        <translation>%1 لم يُقس: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n faces in the picture</source>
        <translation>
            <numerusform>لا وجوه في الصورة</numerusform>
            <numerusform>وجه واحد في الصورة</numerusform>
            <numerusform>وجهان في الصورة</numerusform>
            <numerusform>%n وجوه في الصورة</numerusform>
            <numerusform>%n وجهًا في الصورة</numerusform>
            <numerusform>%n وجه في الصورة</numerusform>
        </translation>
    </message>
    <message>
        <source>Head height %1</source>
        <translation>ارتفاع الرأس %1</translation>
    </message>
    <message>
        <source>Face too small: %1 of the height, want %2</source>
        <translation>الوجه صغير جدًا: %1 من الارتفاع، المطلوب %2</translation>
    </message>
    <message>
        <source>Face too large: %1 of the height, want %2</source>
        <translation>الوجه كبير جدًا: %1 من الارتفاع، المطلوب %2</translation>
    </message>
    <message>
        <source>Eye line %1 up the height</source>
        <translation>خط العينين عند %1 من الارتفاع</translation>
    </message>
    <message>
        <source>Eyes too low: %1 up the height, want %2</source>
        <translation>العينان منخفضتان جدًا: عند %1 من الارتفاع، المطلوب %2</translation>
    </message>
    <message>
        <source>Eyes too high: %1 up the height, want %2</source>
        <translation>العينان مرتفعتان جدًا: عند %1 من الارتفاع، المطلوب %2</translation>
    </message>
    <message>
        <source>Face centred: %1 across</source>
        <translation>الوجه في المنتصف: عند %1 من العرض</translation>
    </message>
    <message>
        <source>Face off centre to the left: %1 across, want %2</source>
        <translation>الوجه منحرف إلى اليسار: عند %1 من العرض، المطلوب %2</translation>
    </message>
    <message>
        <source>Face off centre to the right: %1 across, want %2</source>
        <translation>الوجه منحرف إلى اليمين: عند %1 من العرض، المطلوب %2</translation>
    </message>
    <message>
        <source>Sharpness %1</source>
        <translation>الحدّة %1</translation>
    </message>
    <message>
        <source>Picture blurred: sharpness %1, want %2</source>
        <translation>الصورة ضبابية: الحدّة %1، المطلوب %2</translation>
    </message>
    <message>
        <source>Face too dark: mean %1 of 255, want %2</source>
        <translation>الوجه داكن جدًا: المتوسط %1 من 255، المطلوب %2</translation>
    </message>
    <message>
        <source>Face too bright: mean %1 of 255, want %2</source>
        <translation>الوجه ساطع جدًا: المتوسط %1 من 255، المطلوب %2</translation>
    </message>
    <message>
        <source>Face too bright: %1 of it burnt out, want at most %2</source>
        <translation>الوجه ساطع جدًا: %1 منه محترق، المطلوب %2 على الأكثر</translation>
    </message>
    <message>
        <source>Face too dark: %1 of it black, want at most %2</source>
        <translation>الوجه داكن جدًا: %1 منه أسود، المطلوب %2 على الأكثر</translation>
    </message>
    <message>
        <source>Exposure mean %1 of 255</source>
        <translation>التعريض: المتوسط %1 من 255</translation>
    </message>
    <message>
        <source>Evenly lit: halves within %1</source>
        <translation>إضاءة متساوية: النصفان ضمن %1</translation>
    </message>
    <message>
        <source>Lit from one side: one half %1 darker, want %2</source>
        <translation>الإضاءة من جانب واحد: أحد النصفين أغمق بـ %1، المطلوب %2</translation>
    </message>
    <message>
        <source>Plain background: spread %1 grey levels</source>
        <translation>خلفية سادة: تباين %1 من درجات الرمادي</translation>
    </message>
    <message>
        <source>Busy background: spread %1 grey levels, want %2</source>
        <translation>خلفية مزدحمة: تباين %1 من درجات الرمادي، المطلوب %2</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>العينان</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>الفم</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>التعبير</translation>
    </message>
    <message>
        <source>Head turn</source>
        <translation>دوران الرأس</translation>
    </message>
    <message>
        <source>Head nod</source>
        <translation>إمالة الرأس للأمام أو الخلف</translation>
    </message>
    <message>
        <source>Head tilt</source>
        <translation>ميل الرأس جانبياً</translation>
    </message>
    <message>
        <source>Eye distance</source>
        <translation>المسافة بين العينين</translation>
    </message>
    <message>
        <source>Glare</source>
        <translation>الانعكاس</translation>
    </message>
    <message>
        <source>Red eye</source>
        <translation>احمرار العين</translation>
    </message>
    <message>
        <source>Whole head</source>
        <translation>الرأس كاملاً</translation>
    </message>
    <message>
        <source>Eyes open: %1</source>
        <translation>العينان مفتوحتان: %1</translation>
    </message>
    <message>
        <source>Eyes closed or half closed: opening %1, want %2</source>
        <translation>العينان مغمضتان أو نصف مغمضتين: الانفتاح %1، المطلوب %2</translation>
    </message>
    <message>
        <source>Mouth closed</source>
        <translation>الفم مغلق</translation>
    </message>
    <message>
        <source>Mouth open: lips %1 of its width apart, want %2</source>
        <translation>الفم مفتوح: الشفتان متباعدتان %1 من عرضه، المطلوب %2</translation>
    </message>
    <message>
        <source>Neutral expression</source>
        <translation>تعبير محايد</translation>
    </message>
    <message>
        <source>Smiling: mouth corners raised %1 of the eye distance, want %2</source>
        <translation>ابتسامة: زاويتا الفم مرتفعتان %1 من المسافة بين العينين، المطلوب %2</translation>
    </message>
    <message>
        <source>Smiling: mouth %1 of the eye distance wide, want at most %2</source>
        <translation>ابتسامة: عرض الفم %1 من المسافة بين العينين، المطلوب %2 على الأكثر</translation>
    </message>
    <message>
        <source>Facing the camera: turned %1°</source>
        <translation>مواجه للكاميرا: الدوران %1°</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s right: %1°, want %2</source>
        <translation>الرأس مُدار نحو يمين الصورة: %1°، المطلوب %2</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s left: %1°, want %2</source>
        <translation>الرأس مُدار نحو يسار الصورة: %1°، المطلوب %2</translation>
    </message>
    <message>
        <source>Head level: nodded %1°</source>
        <translation>الرأس مستوٍ: الإمالة %1°</translation>
    </message>
    <message>
        <source>Chin raised: %1°, want %2</source>
        <translation>الذقن مرفوع: %1°، المطلوب %2</translation>
    </message>
    <message>
        <source>Chin lowered: %1°, want %2</source>
        <translation>الذقن منخفض: %1°، المطلوب %2</translation>
    </message>
    <message>
        <source>Head upright: tilted %1°</source>
        <translation>الرأس معتدل: الميل %1°</translation>
    </message>
    <message>
        <source>Head tilted clockwise: %1°, want %2</source>
        <translation>الرأس مائل باتجاه عقارب الساعة: %1°، المطلوب %2</translation>
    </message>
    <message>
        <source>Head tilted anticlockwise: %1°, want %2</source>
        <translation>الرأس مائل عكس عقارب الساعة: %1°، المطلوب %2</translation>
    </message>
    <message>
        <source>Eyes %1 px apart</source>
        <translation>المسافة بين العينين %1 بكسل</translation>
    </message>
    <message>
        <source>No glare on the eyes</source>
        <translation>لا انعكاس على العينين</translation>
    </message>
    <message>
        <source>Glare on the glasses: %1 of a lens burnt out, want %2</source>
        <translation>انعكاس على النظارة: %1 من إحدى العدستين محترق، المطلوب %2</translation>
    </message>
    <message>
        <source>No red eye</source>
        <translation>لا احمرار في العين</translation>
    </message>
    <message>
        <source>Red eye: %1 of a pupil red, want %2</source>
        <translation>احمرار العين: %1 من إحدى الحدقتين أحمر، المطلوب %2</translation>
    </message>
    <message>
        <source>Whole head in the picture</source>
        <translation>الرأس كاملاً داخل الصورة</translation>
    </message>
    <message>
        <source>Head cut off: crown or chin outside the picture</source>
        <translation>الرأس مقطوع: قمة الرأس أو الذقن خارج الصورة</translation>
    </message>
    <message>
        <source>Face too small: eyes %1 px apart, want %2</source>
        <translation>الوجه صغير جدًا: المسافة بين العينين %1 بكسل، المطلوب %2</translation>
    </message>
</context>
<context>
    <name>PropertySheet</name>
    <message>
        <source>Adjust</source>
        <translation>الضبط</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; for a language written from right to left, else &quot;LTR&quot;.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Ready</name>
    <message>
        <source>Not ready: %1 kept failing</source>
        <translation>غير جاهز: استمر فشل %1</translation>
    </message>
    <message>
        <source>Waiting until ready</source>
        <translation>انتظار حتى الجاهزية</translation>
    </message>
    <message>
        <source>Waiting: %1</source>
        <translation>انتظار: %1</translation>
    </message>
</context>
</TS>
