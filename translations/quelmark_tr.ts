<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en">
<context>
    <name>ActivityIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Yükleniyor</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>DateUtils</name>
    <message>
        <source>year ago</source>
        <translation>yıl önce</translation>
    </message>
    <message>
        <source>years ago</source>
        <translation>yıl önce</translation>
    </message>
    <message>
        <source>month ago</source>
        <translation>ay önce</translation>
    </message>
    <message>
        <source>months ago</source>
        <translation>ay önce</translation>
    </message>
    <message>
        <source>week ago</source>
        <translation>hafta önce</translation>
    </message>
    <message>
        <source>weeks ago</source>
        <translation>hafta önce</translation>
    </message>
    <message>
        <source>day ago</source>
        <translation>gün önce</translation>
    </message>
    <message>
        <source>days ago</source>
        <translation>gün önce</translation>
    </message>
    <message>
        <source>hour ago</source>
        <translation>saat önce</translation>
    </message>
    <message>
        <source>hours ago</source>
        <translation>saat önce</translation>
    </message>
    <message>
        <source>minute ago</source>
        <translation>dakika önce</translation>
    </message>
    <message>
        <source>minutes ago</source>
        <translation>dakika önce</translation>
    </message>
    <message>
        <source>second ago</source>
        <translation>saniye önce</translation>
    </message>
    <message>
        <source>seconds ago</source>
        <translation>saniye önce</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>The full result screen with the review and the text tools is coming soon. The checked text:</source>
        <translation>İnceleme ve metin araçlarıyla tam sonuç ekranı yakında geliyor. Kontrol edilen metin:</translation>
    </message>
</context>
<context>
    <name>LastHistoryView</name>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Tümünü Gör</translation>
    </message>
</context>
<context>
    <name>LoadingView</name>
    <message>
        <source>Loading</source>
        <translation>Yükleniyor</translation>
    </message>
</context>
<context>
    <name>Localizable</name>
    <message>
        <source>Smart Spell Check</source>
        <translation>Akıllı Yazım Denetimi</translation>
    </message>
    <message>
        <source>Instantly review your texts and correct mistakes. Easily detect spelling errors with Quelmark.</source>
        <translation>Metinlerinizi anında gözden geçirin ve hatalarınızı düzeltin. Quelmark ile yazım hatalarını kolayca tespit edin.</translation>
    </message>
    <message>
        <source>Advanced Language Support</source>
        <translation>Gelişmiş Dil Desteği</translation>
    </message>
    <message>
        <source>Check spelling in multiple languages. Confidently review your texts in different languages with Quelmark.</source>
        <translation>Birçok dilde yazım denetimi yapın. Quelmark ile farklı dillerdeki metinlerinizi güvenle gözden geçirin.</translation>
    </message>
    <message>
        <source>Smart Text Editing</source>
        <translation>Akıllı Metin Düzenleme</translation>
    </message>
    <message>
        <source>Summarize your texts, change their tone and style, and easily reshape your writing. With Quelmark, your content adapts to every situation.</source>
        <translation>Metinlerinizi özetleyin, tonunu ve üslubunu değiştirin, yazınızı kolayca yeniden şekillendirin. Quelmark ile içeriğiniz her duruma uyum sağlar.</translation>
    </message>
</context>
<context>
    <name>MailCoordinator</name>
    <message>
        <source>No mail program took the message.</source>
        <translation>Mesajı alan bir e-posta programı yok.</translation>
    </message>
</context>
<context>
    <name>MailView</name>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Kime:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Konu:</translation>
    </message>
    <message>
        <source>Write your message</source>
        <translation>Mesajınızı yazın</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mesaj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Vazgeç</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Gönder</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quelmark</source>
        <translation>Quelmark</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Quelmark Ai</source>
        <translation>Quelmark Ai</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Kontrol Et</translation>
    </message>
    <message>
        <source>The settings screen is coming soon.</source>
        <translation type="vanished">Ayarlar ekranı yakında geliyor.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>The full result screen with the review and the text tools is coming soon. The checked text:</source>
        <translation>İnceleme ve metin araçlarıyla tam sonuç ekranı yakında geliyor. Kontrol edilen metin:</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
</context>
<context>
    <name>OtherAppsView</name>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 uygulamasını indir</translation>
    </message>
</context>
<context>
    <name>PermissionView</name>
    <message>
        <source>Location Access Required</source>
        <translation>Konum Erişimi Gerekli</translation>
    </message>
    <message>
        <source>Local Network Access Required</source>
        <translation>Yerel Ağ Erişimi Gerekli</translation>
    </message>
    <message>
        <source>Please allow location access to use this feature</source>
        <translation>Bu özelliği kullanmak için lütfen konum erişimine izin verin</translation>
    </message>
    <message>
        <source>Please allow local network access to use this feature</source>
        <translation>Bu özelliği kullanmak için lütfen yerel ağ erişimine izin verin</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Ayarları Aç</translation>
    </message>
</context>
<context>
    <name>MainViewModel</name>
    <message>
        <source>Checked offline: spelling only. Add an API key in Settings for grammar, style and the tools.</source>
        <translation>Çevrimdışı denetlendi: yalnızca yazım. Dil bilgisi, üslup ve araçlar için Ayarlar’da bir API anahtarı ekleyin.</translation>
    </message>
</context>
<context>
    <name>OfflineSpellChecker</name>
    <message>
        <source>Czech</source>
        <translation>Çekçe</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danca</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Felemenkçe</translation>
    </message>
    <message>
        <source>English</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Fransızca</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Almanca</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Yunanca</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>İtalyanca</translation>
    </message>
    <message>
        <source>No %1 spelling dictionary is installed. Install the package %2 and check again.</source>
        <translation>Yüklü bir %1 yazım sözlüğü yok. %2 paketini yükleyip yeniden denetleyin.</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norveççe</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Lehçe</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portekizce</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rusça</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>İspanyolca</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>İsveççe</translation>
    </message>
    <message>
        <source>The %1 spelling dictionary could not be read. Reinstall the package %2.</source>
        <translation>%1 yazım sözlüğü okunamadı. %2 paketini yeniden yükleyin.</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukraynaca</translation>
    </message>
    <message>
        <source>“%1” is not in the %2 dictionary, and no similar word is.</source>
        <translation>“%1” %2 sözlükte yok; benzer bir sözcük de bulunamadı.</translation>
    </message>
    <message>
        <source>“%1” is not in the %2 dictionary.</source>
        <translation>“%1” %2 sözlükte yok.</translation>
    </message>
</context>
<context>
    <name>PopupView</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>ServiceSection</name>
    <message>
        <source>Service</source>
        <translation>Hizmet</translation>
    </message>
    <message>
        <source>OpenAI API key</source>
        <translation>OpenAI API anahtarı</translation>
    </message>
    <message>
        <source>Paste a new key to replace it</source>
        <translation>Değiştirmek için yeni bir anahtar yapıştırın</translation>
    </message>
    <message>
        <source>Paste your key</source>
        <translation>Anahtarınızı yapıştırın</translation>
    </message>
    <message>
        <source>Hide the key</source>
        <translation>Anahtarı gizle</translation>
    </message>
    <message>
        <source>Show the key</source>
        <translation>Anahtarı göster</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Dene</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Keep in a Private File</source>
        <translation>Özel Bir Dosyada Sakla</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Şimdi Değil</translation>
    </message>
    <message>
        <source>Service address</source>
        <translation>Hizmet adresi</translation>
    </message>
    <message>
        <source>Any service with the same API: https, or http on this computer. Leave it empty for the default.</source>
        <translation>Aynı API&apos;yi kullanan herhangi bir hizmet: https ya da yalnızca bu bilgisayarda http. Varsayılan için boş bırakın.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Paste your API key first.</source>
        <translation>Önce API anahtarınızı yapıştırın.</translation>
    </message>
    <message>
        <source>This key contains spaces, line breaks or other characters that cannot be sent. Copy the key again and paste it.</source>
        <translation>Bu anahtarda boşluk, satır sonu ya da gönderilemeyen başka karakterler var. Anahtarı yeniden kopyalayıp yapıştırın.</translation>
    </message>
    <message>
        <source>Use an https address, or an http address on this computer, such as https://api.openai.com/v1 or http://localhost:8080/v1.</source>
        <translation>https://api.openai.com/v1 ya da http://localhost:8080/v1 gibi bir https adresi veya bu bilgisayarda bir http adresi kullanın.</translation>
    </message>
    <message>
        <source>The model name contains characters that cannot be sent.</source>
        <translation>Model adında gönderilemeyen karakterler var.</translation>
    </message>
    <message>
        <source>The model name is too long.</source>
        <translation>Model adı çok uzun.</translation>
    </message>
</context>
<context>
    <name>ServiceSettingsViewModel</name>
    <message>
        <source>A key is saved in the desktop&apos;s secret store.</source>
        <translation>Bir anahtar masaüstünün gizli anahtar deposunda kayıtlı.</translation>
    </message>
    <message>
        <source>A key is saved in a file in the configuration folder that only you can read.</source>
        <translation>Bir anahtar, yapılandırma klasöründe yalnızca sizin okuyabildiğiniz bir dosyada kayıtlı.</translation>
    </message>
    <message>
        <source>The key comes from Info.json in the configuration folder.</source>
        <translation>Anahtar, yapılandırma klasöründeki Info.json dosyasından geliyor.</translation>
    </message>
    <message>
        <source>The key comes from the environment.</source>
        <translation>Anahtar ortam değişkeninden geliyor.</translation>
    </message>
    <message>
        <source>No key is saved. Paste your OpenAI API key to start checking texts.</source>
        <translation>Kayıtlı anahtar yok. Metinleri denetlemeye başlamak için OpenAI API anahtarınızı yapıştırın.</translation>
    </message>
    <message>
        <source>Set in the environment, which comes first: %1. What you save here applies once it is unset.</source>
        <translation>Ortamda ayarlı olan önce gelir: %1. Burada kaydettiğiniz, bu değişken kaldırılınca geçerli olur.</translation>
    </message>
    <message>
        <source>Saving the key…</source>
        <translation>Anahtar kaydediliyor…</translation>
    </message>
    <message>
        <source>No secret store answered, so the key could not be saved there. You can keep it in a file in the configuration folder that only your user account can read, or set OPENAI_API_KEY in the environment instead.</source>
        <translation>Hiçbir gizli anahtar deposu yanıt vermedi, bu yüzden anahtar oraya kaydedilemedi. Anahtarı yapılandırma klasöründe yalnızca kullanıcı hesabınızın okuyabildiği bir dosyada saklayabilir ya da bunun yerine ortamda OPENAI_API_KEY ayarlayabilirsiniz.</translation>
    </message>
    <message>
        <source>The key could not be written to the configuration folder. Check that the disk is not full and try again.</source>
        <translation>Anahtar yapılandırma klasörüne yazılamadı. Diskin dolu olmadığından emin olup yeniden deneyin.</translation>
    </message>
    <message>
        <source>The secret store refused to keep the key. Unlock it and try again.</source>
        <translation>Gizli anahtar deposu anahtarı saklamayı reddetti. Deponun kilidini açıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>Key saved. OPENAI_API_KEY in the environment still comes first.</source>
        <translation>Anahtar kaydedildi. Ortamdaki OPENAI_API_KEY yine de önce gelir.</translation>
    </message>
    <message>
        <source>Key saved. Press Test to try it.</source>
        <translation>Anahtar kaydedildi. Denemek için Dene&apos;ye basın.</translation>
    </message>
    <message>
        <source>Removing the key…</source>
        <translation>Anahtar kaldırılıyor…</translation>
    </message>
    <message>
        <source>The key was removed.</source>
        <translation>Anahtar kaldırıldı.</translation>
    </message>
    <message>
        <source>The key could not be removed. Unlock the secret store and try again.</source>
        <translation>Anahtar kaldırılamadı. Gizli anahtar deposunun kilidini açıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>There is no key to test. Paste your OpenAI API key first.</source>
        <translation>Denenecek anahtar yok. Önce OpenAI API anahtarınızı yapıştırın.</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Deneniyor…</translation>
    </message>
    <message>
        <source>It works: the service answered.</source>
        <translation>Çalışıyor: hizmet yanıt verdi.</translation>
    </message>
    <message>
        <source>It works: the service answered. Save the key to use it.</source>
        <translation>Çalışıyor: hizmet yanıt verdi. Kullanmak için anahtarı kaydedin.</translation>
    </message>
    <message>
        <source>The service did not answer in time. Try again later.</source>
        <translation>Hizmet zamanında yanıt vermedi. Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>A secure connection to the service could not be made. Check the service address.</source>
        <translation>Hizmete güvenli bağlantı kurulamadı. Hizmet adresini denetleyin.</translation>
    </message>
    <message>
        <source>No connection to the service. Check your network connection and the service address, then try again.</source>
        <translation>Hizmete bağlanılamıyor. Ağ bağlantınızı ve hizmet adresini denetleyip yeniden deneyin.</translation>
    </message>
    <message>
        <source>The service refused the key. Check that it is complete and still valid, then save it again.</source>
        <translation>Hizmet anahtarı reddetti. Anahtarın eksiksiz ve hâlâ geçerli olduğunu denetleyip yeniden kaydedin.</translation>
    </message>
    <message>
        <source>The key works, but the service is rate limiting it or its quota is used up. Try again later.</source>
        <translation>Anahtar çalışıyor, ancak hizmet istekleri sınırlıyor ya da kota dolmuş. Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>The service address cannot be used. Use https, or http on this computer only.</source>
        <translation>Hizmet adresi kullanılamıyor. https ya da yalnızca bu bilgisayarda http kullanın.</translation>
    </message>
    <message>
        <source>The service does not know this address or model (status 404). Check both.</source>
        <translation>Hizmet bu adresi ya da modeli tanımıyor (durum 404). İkisini de denetleyin.</translation>
    </message>
    <message>
        <source>The service has a problem of its own (status %1). Try again later.</source>
        <translation>Hizmette bir sorun var (durum %1). Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>The service turned the request down (status %1). Check the model name.</source>
        <translation>Hizmet isteği geri çevirdi (durum %1). Model adını denetleyin.</translation>
    </message>
    <message>
        <source>Something answered at this address, but not in the way the service does. Check the service address.</source>
        <translation>Bu adreste bir şey yanıt verdi, ama hizmetin yanıt verdiği biçimde değil. Hizmet adresini denetleyin.</translation>
    </message>
    <message>
        <source>The test failed for an unknown reason. Check the service address and try again.</source>
        <translation>Deneme bilinmeyen bir nedenle başarısız oldu. Hizmet adresini denetleyip yeniden deneyin.</translation>
    </message>
    <message>
        <source>The default service address applies again.</source>
        <translation>Varsayılan hizmet adresi yeniden geçerli.</translation>
    </message>
    <message>
        <source>Service address saved.</source>
        <translation>Hizmet adresi kaydedildi.</translation>
    </message>
    <message>
        <source>The default model applies again.</source>
        <translation>Varsayılan model yeniden geçerli.</translation>
    </message>
    <message>
        <source>Model saved.</source>
        <translation>Model kaydedildi.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>Rate Application</source>
        <translation>Uygulamayı Değerlendir</translation>
    </message>
    <message>
        <source>Share Application</source>
        <translation>Uygulamayı Paylaş</translation>
    </message>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
</context>
<context>
    <name>ShareSheet</name>
    <message>
        <source>Share Application</source>
        <translation>Uygulamayı Paylaş</translation>
    </message>
    <message>
        <source>Link to share</source>
        <translation>Paylaşılacak bağlantı</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Bağlantıyı Kopyala</translation>
    </message>
    <message>
        <source>Send by Mail</source>
        <translation>E-postayla Gönder</translation>
    </message>
</context>
<context>
    <name>SpellCheckerTextView</name>
    <message>
        <source>Enter Text</source>
        <translation>Metin Girin</translation>
    </message>
    <message>
        <source>Clear Text</source>
        <translation>Metni Temizle</translation>
    </message>
    <message>
        <source>Hide Keyboard</source>
        <translation>Klavyeyi Gizle</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
</context>
<context>
    <name>StoreReviewPrompt</name>
    <message>
        <source>Enjoying Quelmark?</source>
        <translation>Quelmark&apos;ı beğendiniz mi?</translation>
    </message>
    <message>
        <source>A rating in the store helps us a lot.</source>
        <translation>Mağazada vereceğiniz bir puan bize çok yardımcı olur.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Şimdi Değil</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Puan Ver</translation>
    </message>
</context>
<context>
    <name>TamoKeyboard</name>
    <message>
        <source>Keypad</source>
        <translation>Tuş takımı</translation>
    </message>
</context>
<context>
    <name>TamoKeyboardKey</name>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Hide keypad</source>
        <translation>Tuş takımını gizle</translation>
    </message>
</context>
<context>
    <name>TamoMailView</name>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Kime:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Konu:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mesaj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Vazgeç</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Gönder</translation>
    </message>
</context>
<context>
    <name>TamoOnboardingView</name>
    <message>
        <source>Get Started</source>
        <translation>Başlayın</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>İleri</translation>
    </message>
</context>
<context>
    <name>TamoOtherAppsView</name>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 uygulamasını indir</translation>
    </message>
</context>
<context>
    <name>TamoPageIndicator</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Sayfa %1 / %2</translation>
    </message>
</context>
<context>
    <name>TamoSettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>Share Application</source>
        <translation>Uygulamayı Paylaş</translation>
    </message>
    <message>
        <source>Link to share</source>
        <translation>Paylaşılacak bağlantı</translation>
    </message>
    <message>
        <source>Rate Application</source>
        <translation>Uygulamayı Değerlendir</translation>
    </message>
    <message>
        <source>More Applications</source>
        <translation>Diğer Uygulamalar</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
</context>
<context>
    <name>TamoTitleView</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
</TS>
