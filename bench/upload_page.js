// Times one LocalUpload run over every picture of an HTML file, as the page sees it.
// Arguments: the upload address, the HTML file. Prints "elapsed_ms <n> stored <count>".
var editor = new ActiveXObject("Corvane.Pelmora5");
editor.SendUrl = arg(0);
editor.LocalExt = "png|jpg";
editor.LocalSize = "1024";
var html = readText(arg(1));
var start = new Date().getTime();
editor.LocalUpload(html);
while (editor.Status != "ok") wait(1);
var elapsed = new Date().getTime() - start;
var stored = editor.OriginalFiles == "" ? 0 : editor.OriginalFiles.split("|").length;
echo("elapsed_ms " + elapsed + " stored " + stored + " error [" + editor.Error + "]");
quit(0);
