[playlist]
File2=\b.mp3
File1=Café.mp3
File3=\c.mp3
NumberOfEntries=3
