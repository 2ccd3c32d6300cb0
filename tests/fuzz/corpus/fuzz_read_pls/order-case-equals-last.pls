[playlist]
FILE2= \b=c.mp3
filename
File1=\a.mp3